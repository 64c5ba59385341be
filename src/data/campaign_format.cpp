#include "data/campaign_format.hpp"

#include "data/nrbf/stream_reader.hpp"
#include "data/stored_format.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "data/save_library.hpp"

namespace gb {

using nrbf::Value;
using nrbf::ValueType;

const std::vector<nrbf::MemberShape>& CampaignFormat::Members() {
  static const std::vector<nrbf::MemberShape> members = {
      {"tutorialStars", ValueType::Int32},
      {"stars", ValueType::Int32},
      {"mapAmount", ValueType::Int32},
      {"completedLevels", ValueType::BooleanArray},
      {"solvedLevels", ValueType::BooleanArray},
      {"mapMovementRecords", ValueType::Int32Array},
      {"mapShotsRecords", ValueType::Int32Array},
      {"mapRecordsPlayerNames", ValueType::StringArray},
  };
  return members;
}

std::string CampaignFormat::ReadBackError() const {
  // A progress record covers at least map 0 and never more maps than a
  // campaign could hold; a figure outside that is damage, not progress.
  if (mapAmount < 1 || mapAmount > kMaxMapAmount) return "mapAmount is not between 1 and 10000";
  const auto n = static_cast<std::size_t>(mapAmount);
  auto shortOf = [n](const auto& a) { return !a || a->size() < n; };
  if (shortOf(completedLevels)) return "completedLevels holds fewer than mapAmount entries";
  if (shortOf(solvedLevels)) return "solvedLevels holds fewer than mapAmount entries";
  if (shortOf(mapMovementRecords)) return "mapMovementRecords holds fewer than mapAmount entries";
  if (shortOf(mapShotsRecords)) return "mapShotsRecords holds fewer than mapAmount entries";
  if (shortOf(mapRecordsPlayerNames)) return "mapRecordsPlayerNames holds fewer than mapAmount entries";
  return {};
}

nrbf::ClassObject CampaignFormat::ToObject() const {
  nrbf::ClassObject o;
  o.className = kClassName;
  o.libraryName = kSaveLibraryName;
  o.Add("tutorialStars", Value::Int(tutorialStars));
  o.Add("stars", Value::Int(stars));
  o.Add("mapAmount", Value::Int(mapAmount));
  o.Add("completedLevels", Value::Bools(completedLevels));
  o.Add("solvedLevels", Value::Bools(solvedLevels));
  o.Add("mapMovementRecords", Value::Ints(mapMovementRecords));
  o.Add("mapShotsRecords", Value::Ints(mapShotsRecords));
  o.Add("mapRecordsPlayerNames", Value::Strings(mapRecordsPlayerNames));
  return o;
}

std::optional<CampaignFormat> CampaignFormat::FromObject(const nrbf::ClassObject& o, std::string* why) {
  std::string shape = nrbf::CheckShape(o, kClassName, Members());
  if (!shape.empty()) {
    if (why) *why = shape;
    return std::nullopt;
  }
  CampaignFormat f;
  f.tutorialStars = o.Find("tutorialStars")->i;
  f.stars = o.Find("stars")->i;
  f.mapAmount = o.Find("mapAmount")->i;
  f.completedLevels = o.Find("completedLevels")->bools;
  f.solvedLevels = o.Find("solvedLevels")->bools;
  f.mapMovementRecords = o.Find("mapMovementRecords")->ints;
  f.mapShotsRecords = o.Find("mapShotsRecords")->ints;
  f.mapRecordsPlayerNames = o.Find("mapRecordsPlayerNames")->strings;
  return f;
}

std::vector<uint8_t> CampaignFormat::Encode() const { return nrbf::StreamWriter::Write(ToObject()); }

std::optional<CampaignFormat> CampaignFormat::Decode(std::span<const uint8_t> bytes, std::string* why) {
  return DecodeStored<CampaignFormat>(bytes, why);
}

}  // namespace gb
