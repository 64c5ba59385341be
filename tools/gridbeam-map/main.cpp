// gridbeam-map: converts save files and maps between .gsv, JSON and the
// text form of a map.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/map_format.hpp"
#include "data/share_code.hpp"
#include "map_tool.hpp"

namespace {

constexpr const char* kHelp = R"(usage: gridbeam-map COMMAND ARGS

commands:
  to-json FILE.gsv          print a settings, progress or map file as JSON
  from-json FILE.json OUT.gsv
                            write such a JSON object as a .gsv file
  text FILE.gsv             print a map file in the text form of a map
  build MAP.txt OUT.gsv     write a map in text form as a .gsv file
  build --campaign MAP.txt OUT.gsv
                            the same for a campaign map, which must also be
                            10 to 24 cells on each side, say 'campaignmap
                            true' and carry its number ('mapID N')
  share FILE.gsv            print the map's share code (docs/share-codes.md)
  unshare CODE OUT.gsv      write the map a share code holds as a .gsv file
  --help                    show this help

The text form is described in docs/map-format.md. Exit status: 0 on
success, 1 on bad input, 2 on a usage error.
)";

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int Fail(const std::string& what, const std::string& why) {
  std::cerr << "gridbeam-map: " << what << ": " << why << "\n";
  return 1;
}

int Usage() {
  std::cerr << kHelp;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kHelp;
    return 0;
  }
  if (args.empty()) return Usage();
  const std::string& cmd = args[0];
  std::string error;

  if ((cmd == "to-json" || cmd == "text") && args.size() == 2) {
    auto bytes = ReadFile(args[1]);
    if (!bytes) return Fail(args[1], "cannot be read");
    auto out = cmd == "to-json" ? gb::tool::ToJson(*bytes, &error) : gb::tool::MapToText(*bytes, &error);
    if (!out) return Fail(args[1], error);
    std::cout << *out;
    return 0;
  }
  if (cmd == "build" && args.size() == 4 && args[1] == "--campaign") {
    auto in = ReadFile(args[2]);
    if (!in) return Fail(args[2], "cannot be read");
    auto out = gb::tool::BuildCampaignMap(std::string(in->begin(), in->end()), &error);
    if (!out) return Fail(args[2], error);
    if (!WriteFile(args[3], *out)) return Fail(args[3], "cannot be written");
    return 0;
  }
  if ((cmd == "from-json" || cmd == "build") && args.size() == 3) {
    auto in = ReadFile(args[1]);
    if (!in) return Fail(args[1], "cannot be read");
    std::string text(in->begin(), in->end());
    auto out = cmd == "from-json" ? gb::tool::FromJson(text, &error) : gb::tool::BuildMap(text, &error);
    if (!out) return Fail(args[1], error);
    if (!WriteFile(args[2], *out)) return Fail(args[2], "cannot be written");
    return 0;
  }
  if (cmd == "share" && args.size() == 2) {
    auto bytes = ReadFile(args[1]);
    if (!bytes) return Fail(args[1], "cannot be read");
    auto map = gb::MapFormat::Decode(*bytes, &error);
    if (!map) return Fail(args[1], "not a usable map file: " + error);
    std::cout << gb::ShareCode::Make(*map) << "\n";
    return 0;
  }
  if (cmd == "unshare" && args.size() == 3) {
    gb::ShareCodeError why = gb::ShareCodeError::None;
    auto map = gb::ShareCode::Read(args[1], &why);
    if (!map) return Fail("the code", gb::ShareCodeErrorText(why));
    if (!WriteFile(args[2], map->Encode())) return Fail(args[2], "cannot be written");
    return 0;
  }
  std::cerr << "gridbeam-map: unknown command or wrong arguments\n";
  return Usage();
}
