#include "session/map_install.hpp"

#include <string_view>
#include <vector>

#include "data/data.hpp"
#include "data/map_text.hpp"
#include "data/save_system.hpp"

namespace gb {

bool InstallMapFile(const FileSystem& source, const std::string& path, AppServices& services, int number,
                    std::string* why) {
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  std::optional<std::vector<uint8_t>> read = source.ReadAll(path);
  if (!read) return fail("cannot open " + path);
  std::vector<uint8_t> bytes = std::move(*read);
  // Anything but a .gsv file is read as the text form of a map and stored as
  // the .gsv file it describes.
  const std::string_view kGsv = ".gsv";
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string::npos ? path : std::string_view(path).substr(slash + 1);
  const bool gsv = name.size() > kGsv.size() && name.substr(name.size() - kGsv.size()) == kGsv;
  if (!gsv) {
    std::string reason;
    auto parsed = MapText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &reason);
    if (!parsed) return fail("cannot read the map " + path + ": " + reason);
    bytes = parsed->Encode();
  }
  services.files().CreateDirectories(SaveSystem::CustomMapFolder(services));
  if (!services.files().WriteAtomic(SaveSystem::MapReadPath(services, number, false), bytes))
    return fail("cannot copy the map");
  if (!SaveSystem::LoadMapData(services, number, false)) return fail("cannot read the map " + path);
  return true;
}

std::string StartEditingMapFile(AppServices& services, const std::string& path, std::string* why) {
  FileSystem& files = services.files();
  const std::string scratch = files.MakeTemporaryFolder("gridbeam-edit");
  if (scratch.empty()) {
    if (why) *why = "cannot make a temporary folder for the map";
    return {};
  }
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
    files.Remove(SaveSystem::MapReadPath(services, 1, false));
  }
  return scratch;
}

}  // namespace gb
