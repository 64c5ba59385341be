/*
 * Keeps the campaign progress in memory and moves it to and from its stored form. Loading copies a
 * decoded CampaignFormat into the members, or starts a fresh record and saves it; saving first
 * brings the arrays to mapAmount entries, then hands the object to SaveSystem.
 */
#include "data/campaign_data.hpp"

#include <algorithm>

#include "data/campaign_format.hpp"
#include "data/save_system.hpp"

namespace gb {

namespace {

// A fresh array of `length` entries holding the first `keep` of `from`.
template <class T>
std::vector<T> Refit(const std::vector<T>& from, std::size_t length, std::size_t keep) {
  // The new entries start as false, 0 or none. With length 5, keep 3 and four entries in from,
  // three are copied and the last two stay at that default.
  std::vector<T> out(length);
  std::size_t n = std::min({length, keep, from.size()});
  std::copy_n(from.begin(), n, out.begin());
  return out;
}

}  // namespace

void CampaignData::SetFresh() {
  tutorialStars = 0;
  stars = 0;
  mapAmount = kFreshMapAmount;
  completedLevels.assign(kFreshMapAmount, false);
  solvedLevels.assign(kFreshMapAmount, false);
  mapMovementRecords.assign(kFreshMapAmount, 0);
  mapShotsRecords.assign(kFreshMapAmount, 0);
  mapRecordsPlayerNames.assign(kFreshMapAmount, std::nullopt);
}

// Dereferences the five optional arrays unchecked, so all must be present, which
// CampaignFormat::ReadBackError tests. Entries beyond mapAmount are dropped.
void CampaignData::CopyFrom(const CampaignFormat& file) {
  // Stars are never owed: a negative count reads as none.
  tutorialStars = std::max(0, file.tutorialStars);
  stars = std::max(0, file.stars);
  mapAmount = file.mapAmount;
  // Clamped before the cast, since a negative int would become a huge size.
  const auto n = static_cast<std::size_t>(std::max(0, mapAmount));
  completedLevels = Refit(*file.completedLevels, n, n);
  solvedLevels = Refit(*file.solvedLevels, n, n);
  mapMovementRecords = Refit(std::vector<int>(file.mapMovementRecords->begin(), file.mapMovementRecords->end()), n, n);
  mapShotsRecords = Refit(std::vector<int>(file.mapShotsRecords->begin(), file.mapShotsRecords->end()), n, n);
  mapRecordsPlayerNames = Refit(*file.mapRecordsPlayerNames, n, n);
}

void CampaignData::FitArrays() {
  if (mapAmount < 0) mapAmount = 0;
  const auto n = static_cast<std::size_t>(mapAmount);
  // Taken before completedLevels is resized, because its old length limits what all five arrays
  // keep: with mapAmount 10 and 4 completed entries, entries from 4 on are reset everywhere.
  const std::size_t k = std::min(completedLevels.size(), n);
  completedLevels = Refit(completedLevels, n, k);
  solvedLevels = Refit(solvedLevels, n, k);
  mapMovementRecords = Refit(mapMovementRecords, n, k);
  mapShotsRecords = Refit(mapShotsRecords, n, k);
  mapRecordsPlayerNames = Refit(mapRecordsPlayerNames, n, k);
}

// Copies the arrays at their present length; SaveCampaign fits them beforehand.
CampaignFormat CampaignData::ToFormat() const {
  CampaignFormat f;
  f.tutorialStars = tutorialStars;
  f.stars = stars;
  f.mapAmount = mapAmount;
  f.completedLevels = completedLevels;
  f.solvedLevels = solvedLevels;
  f.mapMovementRecords = std::vector<int32_t>(mapMovementRecords.begin(), mapMovementRecords.end());
  f.mapShotsRecords = std::vector<int32_t>(mapShotsRecords.begin(), mapShotsRecords.end());
  f.mapRecordsPlayerNames = mapRecordsPlayerNames;
  return f;
}

void CampaignData::LoadCampaign() { LoadCampaign(services()); }

void CampaignData::LoadCampaign(AppServices& services) {
  if (auto file = SaveSystem::LoadCampaignData(services)) {
    CopyFrom(*file);
    return;
  }
  SetFresh();
  SaveCampaign(services);
}

// Drops the result; the other overload returns it.
void CampaignData::SaveCampaign() { SaveCampaign(services()); }

bool CampaignData::SaveCampaign(AppServices& services) {
  FitArrays();
  return SaveSystem::SaveCampaignData(services, *this);
}

}  // namespace gb
