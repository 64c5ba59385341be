#pragma once
// Where the save files live and how records move in and out of them. No
// state of its own: each call builds its path from the app services'
// folders, reads or writes the whole file, and is done.
//
//   settings        user data folder + /SettingsData.gsv
//   progress        user data folder + /CampaignData.gsv
//   custom map n    user data folder + /CustomMaps/Mapn.gsv
//                   (development host: project data folder + /CustomMaps/Mapn.gsv)
//   campaign map n  read from packaged data folder + /CampaignMaps/Mapn.gsv;
//                   written there in the development host, elsewhere to
//                   user data folder + /CampaignMaps/Mapn.gsv
//
// A file that is missing reads as none. So does one that is damaged, holds
// another class or breaks the read-back rules; the log says why. Writes are
// crash-safe (temporary file, then rename), and a file that does not read
// back is moved aside to <name>.damaged-N before anything replaces it, so a
// damaged save can still be recovered by hand.

#include <optional>
#include <string>

#include "data/campaign_format.hpp"
#include "data/map_format.hpp"
#include "data/settings_format.hpp"

namespace gb {

class AppServices;
class CampaignData;
class MapData;
class SettingsData;

class SaveSystem {
 public:
  static bool SaveSettings(AppServices& services, const SettingsData& settings);
  static std::optional<SettingsFormat> LoadSettings(AppServices& services);
  static bool EraseSettings(AppServices& services);

  static bool SaveCampaignData(AppServices& services, const CampaignData& campaigndata);
  static std::optional<CampaignFormat> LoadCampaignData(AppServices& services);
  static bool EraseCampaign(AppServices& services);

  // Files in the custom-map folder whose extension contains "gsv"; the
  // folder is created when it does not exist.
  static int CountCustomMaps(AppServices& services);

  static bool SaveMapData(AppServices& services, const MapData& map);
  static std::optional<MapFormat> LoadMapData(AppServices& services, int mapID, bool campaignmap);

  static std::string SettingsPath(const AppServices& services);
  static std::string CampaignPath(const AppServices& services);
  static std::string CustomMapFolder(const AppServices& services);
  static std::string MapReadPath(const AppServices& services, int mapID, bool campaignmap);
  static std::string MapWritePath(const AppServices& services, int mapID, bool campaignmap);

  // True when the extension of `fileName` (the text after its last dot)
  // contains "gsv".
  static bool CountsAsMap(const std::string& fileName);
  // The name a file that did not read back is moved to: its path without
  // the extension, plus ".damaged-" and the first free number.
  static std::string DamagedPath(AppServices& services, const std::string& path);
};

}  // namespace gb
