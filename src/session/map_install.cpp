/*
 * Turns a map file into checked .gsv bytes and stores them where custom maps are loaded from.
 * Reading takes its file system as a parameter while writing goes through the app services, so the
 * two can lie in different places. The editing setup points the services at a temporary folder
 * before it installs anything, so its map lands there.
 */
#include "session/map_install.hpp"

#include <string_view>
#include <vector>

#include "data/data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "data/save_system.hpp"

namespace gb {

namespace {

bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadMapFile(const FileSystem& source, const std::string& path, std::string* why) {
  std::string reason;
  std::optional<std::vector<uint8_t>> bytes = source.ReadAll(path, MapFormat::kMaxFileBytes, &reason);
  if (bytes) {
    // Anything but a .gsv file is read as the text form of a map and stored
    // as the .gsv file it describes.
    const std::string_view kGsv = ".gsv";
    // Only the part after the last slash is tested, and it must be longer than the ending:
    // "maps/a.gsv" counts as .gsv, while a file named just ".gsv" is read as text.
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string::npos ? path : std::string_view(path).substr(slash + 1);
    const bool gsv = name.size() > kGsv.size() && name.substr(name.size() - kGsv.size()) == kGsv;
    if (gsv) {
      // Decoding serves only as a check here; the bytes go back as they were read.
      if (!MapFormat::Decode(*bytes, &reason)) bytes.reset();
    } else {
      auto parsed = MapText::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &reason);
      if (parsed)
        bytes = parsed->Encode();
      else
        bytes.reset();
    }
  }
  if (!bytes) Fail(why, "cannot read the map " + path + ": " + reason);
  return bytes;
}

bool InstallMap(const std::vector<uint8_t>& gsv, AppServices& services, int number, std::string* why) {
  const std::string folder = SaveSystem::CustomMapFolder(services);
  services.files().CreateDirectories(folder);
  if (!services.files().WriteAtomic(SaveSystem::MapReadPath(services, number, false), gsv))
    return Fail(why, "cannot copy the map to " + folder);
  // A finished write is not enough: the map counts as installed only once it loads from its new
  // place.
  if (!SaveSystem::LoadMapData(services, number, false)) return Fail(why, "cannot read the map back from " + folder);
  return true;
}

bool InstallMapFile(const FileSystem& source, const std::string& path, AppServices& services, int number,
                    std::string* why) {
  const auto bytes = ReadMapFile(source, path, why);
  return bytes && InstallMap(*bytes, services, number, why);
}

std::string StartEditingMapFile(AppServices& services, const std::string& path, std::string* why) {
  FileSystem& files = services.files();
  std::string reason;
  const std::string scratch = files.MakeTemporaryFolder("gridbeam-edit", &reason);
  if (scratch.empty()) {
    Fail(why, "cannot make a temporary folder for the map: " + reason);
    return {};
  }
  // Must run before the folder is switched below, as both paths start with the old one. Cutting
  // off its length keeps the rest: with "/u" as the folder, "/u/x" is copied to scratch + "/x". A
  // file that cannot be read is passed over.
  for (const std::string& kept : {SaveSystem::SettingsPath(services), SaveSystem::CampaignPath(services)})
    if (auto bytes = files.ReadAll(kept)) files.WriteAtomic(scratch + kept.substr(services.userDataFolder.size()), *bytes);
  services.userDataFolder = services.projectDataFolder = scratch;
  Data& data = Data::Instance();
  data.editor.file = path;
  data.loadedCampaignMapID = 0;
  data.loadedCustomMapID = 1;
  if (auto settings = SaveSystem::LoadSettings(services); settings && settings->loadedlanguage)
    data.loadedlanguage = *settings->loadedlanguage;
  std::string problem;
  if (!files.Exists(path)) {
    data.editor.fileProblem = "no such file";
  } else if (!InstallMapFile(files, path, services, 1, &problem)) {
    // The reason without the file's name, which the editor shows beside it.
    const auto colon = problem.find(": ");
    data.editor.fileProblem = colon == std::string::npos ? problem : problem.substr(colon + 2);
    // The install can fail after the write, when the map is read back, so the file is removed lest
    // custom map 1 hold a map that did not load.
    files.Remove(SaveSystem::MapReadPath(services, 1, false));
  }
  return scratch;
}

}  // namespace gb
