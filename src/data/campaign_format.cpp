/*
 * Describes the progress record's stored members and checks that a record is fit to load. The
 * conversions to and from objects and bytes go through the shared templates of stored_format.hpp,
 * instantiated for CampaignFormat. ReadBackError adds the rules that tie mapAmount to the arrays.
 */
#include "data/campaign_format.hpp"

#include "data/stored_format.hpp"

namespace gb {

// The row order is the stored order, so moving a row changes the layout. A ninth member needs the
// array size raised here and in the header.
const std::array<nrbf::Field<CampaignFormat>, 8>& CampaignFormat::Fields() {
  static constexpr std::array<nrbf::Field<CampaignFormat>, 8> fields = {{
      {"tutorialStars", &CampaignFormat::tutorialStars},
      {"stars", &CampaignFormat::stars},
      {"mapAmount", &CampaignFormat::mapAmount},
      {"completedLevels", &CampaignFormat::completedLevels},
      {"solvedLevels", &CampaignFormat::solvedLevels},
      {"mapMovementRecords", &CampaignFormat::mapMovementRecords},
      {"mapShotsRecords", &CampaignFormat::mapShotsRecords},
      {"mapRecordsPlayerNames", &CampaignFormat::mapRecordsPlayerNames},
  }};
  return fields;
}

// Built on the first call and kept, so the returned reference stays valid afterwards.
const std::vector<nrbf::MemberShape>& CampaignFormat::Members() {
  static const std::vector<nrbf::MemberShape> members = StoredMembers<CampaignFormat>();
  return members;
}

// Returns the first failure found. With mapAmount 1000, an array of 999 entries fails and one of
// 1200 passes, as CopyFrom cuts the surplus.
std::string CampaignFormat::ReadBackError() const {
  // A progress record covers at least map 0 and never more maps than a
  // campaign could hold; a figure outside that is damage, not progress.
  if (mapAmount < 1 || mapAmount > kMaxMapAmount) return "mapAmount is not between 1 and 10000";
  // The range test above has ruled out negatives, so the cast keeps the value.
  const auto n = static_cast<std::size_t>(mapAmount);
  // Tests presence first, so size() is not called on an absent array.
  auto shortOf = [n](const auto& a) { return !a || a->size() < n; };
  if (shortOf(completedLevels)) return "completedLevels holds fewer than mapAmount entries";
  if (shortOf(solvedLevels)) return "solvedLevels holds fewer than mapAmount entries";
  if (shortOf(mapMovementRecords)) return "mapMovementRecords holds fewer than mapAmount entries";
  if (shortOf(mapShotsRecords)) return "mapShotsRecords holds fewer than mapAmount entries";
  if (shortOf(mapRecordsPlayerNames)) return "mapRecordsPlayerNames holds fewer than mapAmount entries";
  return {};
}

nrbf::ClassObject CampaignFormat::ToObject() const { return StoredToObject(*this); }

std::optional<CampaignFormat> CampaignFormat::FromObject(const nrbf::ClassObject& o, std::string* why) {
  return StoredFromObject<CampaignFormat>(o, why);
}

std::vector<uint8_t> CampaignFormat::Encode() const { return EncodeStored(*this); }

std::optional<CampaignFormat> CampaignFormat::Decode(std::span<const uint8_t> bytes, std::string* why) {
  return DecodeStored<CampaignFormat>(bytes, why);
}

}  // namespace gb
