/*
 * Moves settings, campaign progress and maps between their format classes and the disk. The public
 * calls choose a path and pass it to ReadRecord, WriteRecord or Erase, and the two templates take
 * the size limit and the decoding from the format class. A write first decodes whatever file is
 * already there, so saving also reads. SaveMapData puts two steps ahead of that: it makes sure the
 * folder exists and checks that the map would read back.
 */
#include "data/save_system.hpp"

#include <functional>

#include "data/campaign_data.hpp"
#include "data/map_data.hpp"
#include "data/settings_data.hpp"
#include "engine/app_services.hpp"

namespace gb {

namespace {

constexpr const char* kCustomMaps = "/CustomMaps";
constexpr const char* kCampaignMaps = "/CampaignMaps";

std::string MapFileName(int mapID) { return "/Map" + std::to_string(mapID) + ".gsv"; }

// Gives the path without its last slash and file name, or an empty string when there is no slash.
std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A missing file is an ordinary case, such as settings on a first start, so only the development
// host logs it.
void LogMissing(AppServices& services, const std::string& path) {
  if (services.isDevelopmentHost) services.log().Error("Needed file not found in " + path);
}

// Reads and decodes one record file. None when it is missing or does not
// decode; a file that exists but does not decode is logged with the reason.
template <class Format>
std::optional<Format> ReadRecord(AppServices& services, const std::string& path) {
  FileSystem& files = services.files();
  if (!files.Exists(path)) {
    LogMissing(services, path);
    return std::nullopt;
  }
  std::string why;
  // `why` is filled here or by Decode below, whichever step fails, and ends up in the warning.
  auto bytes = files.ReadAll(path, Format::kMaxFileBytes, &why);
  if (!bytes) {
    services.log().Warning("Could not read " + path + " (" + why + "); it is ignored.");
    return std::nullopt;
  }
  auto record = Format::Decode(*bytes, &why);
  // On failure `record` is empty, so the one return below serves both outcomes.
  if (!record) services.log().Warning("Could not read " + path + " (" + why + "); it is ignored.");
  return record;
}

// Writes `bytes` over `path` crash-safely. An existing file that does not
// read back as a `Format` is first moved aside, never overwritten: it may be
// a damaged save that can still be recovered.
template <class Format>
bool WriteRecord(AppServices& services, const std::string& path, const std::vector<uint8_t>& bytes) {
  FileSystem& files = services.files();
  if (files.Exists(path)) {
    std::string why;
    auto old = files.ReadAll(path, Format::kMaxFileBytes, &why);
    // Decode runs only when the bytes were read; either failure leaves its reason in `why`.
    if (!old || !Format::Decode(*old, &why)) {
      std::string aside = SaveSystem::DamagedPath(services, path);
      // Must come before the write. If the move fails, going on would replace the only copy of the
      // old file, so the save is given up instead.
      if (!files.Rename(path, aside)) {
        services.log().Error("Could not move the unreadable " + path + " aside; it is left as it is and not written.");
        return false;
      }
      services.log().Warning("Could not read " + path + " (" + why + "); it was kept as " + aside + ".");
    }
  }
  // When the old file was moved aside and this write fails, nothing is left at `path`, but the old
  // bytes are still under the aside name.
  if (!files.WriteAtomic(path, bytes)) {
    services.log().Error("Could not write " + path + ".");
    return false;
  }
  return true;
}

// False means either that there was no file or that removing it failed; callers can't tell which.
bool Erase(AppServices& services, const std::string& path) {
  FileSystem& files = services.files();
  if (!files.Exists(path)) {
    LogMissing(services, path);
    return false;
  }
  return files.Remove(path);
}

}  // namespace

std::string SaveSystem::SettingsPath(const AppServices& s) { return s.userDataFolder + "/SettingsData.gsv"; }
std::string SaveSystem::CampaignPath(const AppServices& s) { return s.userDataFolder + "/CampaignData.gsv"; }

std::string SaveSystem::CustomMapFolder(const AppServices& s) {
  return (s.isDevelopmentHost ? s.projectDataFolder : s.userDataFolder) + kCustomMaps;
}

std::string SaveSystem::MapReadPath(const AppServices& s, int mapID, bool campaignmap) {
  if (campaignmap) return s.packagedDataFolder + kCampaignMaps + MapFileName(mapID);
  return CustomMapFolder(s) + MapFileName(mapID);
}

std::string SaveSystem::MapWritePath(const AppServices& s, int mapID, bool campaignmap) {
  if (campaignmap) {
    // Only the development host writes where campaign maps are read from;
    // elsewhere the packaged folder is read-only.
    const std::string& folder = s.isDevelopmentHost ? s.packagedDataFolder : s.userDataFolder;
    return folder + kCampaignMaps + MapFileName(mapID);
  }
  return CustomMapFolder(s) + MapFileName(mapID);
}

// "Map3.gsv" counts and "Map3.gsv.bak" does not, since only the text after the last dot is
// searched. "Map3.damaged-1" does not count either, so a map moved aside drops out of
// CountCustomMaps.
bool SaveSystem::CountsAsMap(const std::string& fileName) {
  auto dot = fileName.find_last_of('.');
  if (dot == std::string::npos) return false;
  return fileName.find("gsv", dot + 1) != std::string::npos;
}

std::string SaveSystem::DamagedPath(AppServices& services, const std::string& path) {
  std::string base = path;
  auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder name and is no extension: "/a.b/Map3" stays
  // whole, while "/a.b/Map3.gsv" loses ".gsv".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base = path.substr(0, dot);
  // Taking the first free number keeps earlier damaged copies: with "Map3.damaged-1" present, the
  // next is "Map3.damaged-2".
  for (int n = 1;; ++n) {
    std::string candidate = base + ".damaged-" + std::to_string(n);
    if (!services.files().Exists(candidate)) return candidate;
  }
}

bool SaveSystem::SaveSettings(AppServices& services, const SettingsData& settings) {
  // The record is fully encoded in memory before WriteRecord touches the existing file.
  return WriteRecord<SettingsFormat>(services, SettingsPath(services), settings.ToFormat().Encode());
}

std::optional<SettingsFormat> SaveSystem::LoadSettings(AppServices& services) {
  return ReadRecord<SettingsFormat>(services, SettingsPath(services));
}

bool SaveSystem::EraseSettings(AppServices& services) { return Erase(services, SettingsPath(services)); }

bool SaveSystem::SaveCampaignData(AppServices& services, const CampaignData& campaigndata) {
  return WriteRecord<CampaignFormat>(services, CampaignPath(services), campaigndata.ToFormat().Encode());
}

std::optional<CampaignFormat> SaveSystem::LoadCampaignData(AppServices& services) {
  return ReadRecord<CampaignFormat>(services, CampaignPath(services));
}

bool SaveSystem::EraseCampaign(AppServices& services) { return Erase(services, CampaignPath(services)); }

// Gives how many map files there are, not the highest map number: Map1 and Map3 alone give 2.
int SaveSystem::CountCustomMaps(AppServices& services) {
  const std::string folder = CustomMapFolder(services);
  FileSystem& files = services.files();
  if (!files.IsDirectory(folder)) files.CreateDirectories(folder);
  int count = 0;
  for (const std::string& name : files.ListFiles(folder))
    if (CountsAsMap(name)) ++count;
  return count;
}

bool SaveSystem::SaveMapData(AppServices& services, const MapData& map) {
  const std::string path = MapWritePath(services, map.mapID, map.campaignmap);
  const std::string folder = FolderOf(path);
  // WriteRecord creates no folders, so the map folder has to exist before it is called.
  if (!services.files().IsDirectory(folder) && !services.files().CreateDirectories(folder)) {
    services.log().Error("Could not create the folder " + folder + ".");
    return false;
  }
  MapFormat file(map);
  // A map that would not read back is not written: it would only come back
  // as the default map and be moved aside at the next save.
  std::string bad = file.ReadBackError();
  // An empty text means the map passed. A refused map returns here, before WriteRecord, so the
  // file already on disk stays untouched.
  if (!bad.empty()) {
    services.log().Error("Map " + std::to_string(map.mapID) + " was not saved: " + bad + ".");
    return false;
  }
  return WriteRecord<MapFormat>(services, path, file.Encode());
}

std::optional<MapFormat> SaveSystem::LoadMapData(AppServices& services, int mapID, bool campaignmap) {
  return ReadRecord<MapFormat>(services, MapReadPath(services, mapID, campaignmap));
}

}  // namespace gb
