#include "session/map_install.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "data/map_text.hpp"
#include "data/save_system.hpp"

namespace gb {

bool InstallMapFile(AppServices& services, const std::string& path, int number, std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Anything but a .gsv file is read as the text form of a map and stored as
  // the .gsv file it describes.
  if (std::filesystem::path(path).extension() != ".gsv") {
    std::string reason;
    auto parsed = MapText::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &reason);
    if (!parsed) return fail("cannot read the map " + path + ": " + reason);
    bytes = parsed->Encode();
  }
  std::error_code ec;
  std::filesystem::create_directories(SaveSystem::CustomMapFolder(services), ec);
  if (!services.files().WriteAtomic(SaveSystem::MapReadPath(services, number, false), bytes))
    return fail("cannot copy the map");
  if (!SaveSystem::LoadMapData(services, number, false)) return fail("cannot read the map " + path);
  return true;
}

}  // namespace gb
