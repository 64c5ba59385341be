// gridbeam-art-pack OUT: draws the board art and writes it packed to OUT.

#include <cstdio>
#include <fstream>

#include "art/art_pack.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gridbeam-art-pack OUT\n");
    return 2;
  }
  gb::Assets assets;
  const gb::art::BoardArt art = gb::art::BuildBoardArt(assets);
  const std::vector<uint8_t> bytes = gb::art::PackBoardArt(assets, art);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "gridbeam-art-pack: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
