// gridbeam-art-pack OUT [MENU_OUT]: draws the board art and writes it packed
// to OUT; with MENU_OUT, the menu's icons packed to MENU_OUT too.

#include <cstdio>
#include <fstream>

#include "art/art_pack.hpp"

namespace {

bool Write(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "gridbeam-art-pack: cannot write %s\n", path);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: gridbeam-art-pack OUT [MENU_OUT]\n");
    return 2;
  }
  gb::Assets assets;
  const gb::art::BoardArt art = gb::art::BuildBoardArt(assets);
  if (!Write(argv[1], gb::art::PackBoardArt(assets, art))) return 1;
  if (argc == 3 && !Write(argv[2], gb::art::PackMenuIcons())) return 1;
  return 0;
}
