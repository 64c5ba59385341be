#include "session/map_install.hpp"

#include <string_view>
#include <vector>

#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "data/save_system.hpp"

namespace gb {

bool InstallMapFile(const FileSystem& source, const std::string& path, AppServices& services, int number,
                    std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  std::string reason;
  std::optional<std::vector<uint8_t>> read = source.ReadAll(path, MapFormat::kMaxFileBytes, &reason);
  if (!read) return fail("cannot read the map " + path + ": " + reason);
  std::vector<uint8_t> bytes = std::move(*read);
  // Anything but a .gsv file is read as the text form of a map and stored as
  // the .gsv file it describes.
  const std::string_view kGsv = ".gsv";
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string::npos ? path : std::string_view(path).substr(slash + 1);
  const bool gsv = name.size() > kGsv.size() && name.substr(name.size() - kGsv.size()) == kGsv;
  if (gsv) {
    if (!MapFormat::Decode(bytes, &reason)) return fail("cannot read the map " + path + ": " + reason);
  } else {
    auto parsed = MapText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &reason);
    if (!parsed) return fail("cannot read the map " + path + ": " + reason);
    bytes = parsed->Encode();
  }
  services.files().CreateDirectories(SaveSystem::CustomMapFolder(services));
  if (!services.files().WriteAtomic(SaveSystem::MapReadPath(services, number, false), bytes))
    return fail("cannot copy the map " + path + " to " + SaveSystem::CustomMapFolder(services));
  if (!SaveSystem::LoadMapData(services, number, false)) return fail("cannot read the map " + path + " back");
  return true;
}

}  // namespace gb
