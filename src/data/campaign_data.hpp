#pragma once
// Campaign progress (a component of the menu, level player and editor),
// stored in the progress file. The five arrays are indexed by campaign map
// number and hold mapAmount entries; entry 0 is never used.

#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace gb {

class AppServices;
class CampaignFormat;

class CampaignData : public ComponentBase<CampaignData> {
 public:
  CampaignData() { updates_ = false; }

  int tutorialStars = 0;  // stars of campaign maps numbered below 100
  int stars = 0;
  int mapAmount = 0;
  std::vector<bool> completedLevels;  // won or skipped
  std::vector<bool> solvedLevels;     // won by playing
  std::vector<int> mapMovementRecords;  // 0 moves with 0 shots = no record
  std::vector<int> mapShotsRecords;
  std::vector<std::optional<std::string>> mapRecordsPlayerNames;  // none = no record

  // The length of a fresh record, when there is no progress file yet.
  static constexpr int kFreshMapAmount = 1000;

  // Reads the progress file; without one, makes an empty record of
  // kFreshMapAmount entries and writes it at once.
  void LoadCampaign();
  void LoadCampaign(AppServices& services);
  // Resizes the five arrays to mapAmount (keeping the entries that fit,
  // new ones false, 0 or none) and writes the record.
  void SaveCampaign();
  bool SaveCampaign(AppServices& services);

  void SetFresh();
  void CopyFrom(const CampaignFormat& file);
  // Brings every array to mapAmount entries.
  void FitArrays();
  CampaignFormat ToFormat() const;
};

}  // namespace gb
