#pragma once
// The stored twin of CampaignData, as the progress file holds it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/nrbf/class_object.hpp"
#include "data/nrbf/fields.hpp"

namespace gb {

class CampaignFormat {
 public:
  int32_t tutorialStars = 0;
  int32_t stars = 0;
  int32_t mapAmount = 0;
  std::optional<std::vector<bool>> completedLevels;
  std::optional<std::vector<bool>> solvedLevels;
  std::optional<std::vector<int32_t>> mapMovementRecords;
  std::optional<std::vector<int32_t>> mapShotsRecords;
  std::optional<std::vector<nrbf::NullableString>> mapRecordsPlayerNames;

  static constexpr const char* kClassName = "CampaignFormat";
  // The largest progress file read: far above what 1000 maps with names need.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
  // The stored members in stored order, each with the field that holds it.
  static const std::array<nrbf::Field<CampaignFormat>, 8>& Fields();
  static const std::vector<nrbf::MemberShape>& Members();

  static constexpr int32_t kMaxMapAmount = 10000;

  // Empty when the record can be loaded: mapAmount from 1 to kMaxMapAmount
  // and every array present with at least mapAmount entries.
  std::string ReadBackError() const;

  nrbf::ClassObject ToObject() const;
  static std::optional<CampaignFormat> FromObject(const nrbf::ClassObject& object, std::string* why);
  std::vector<uint8_t> Encode() const;
  // Not a well-formed CampaignFormat, or one whose arrays fall short of its
  // mapAmount: none and the reason.
  static std::optional<CampaignFormat> Decode(std::span<const uint8_t> bytes, std::string* why);

  bool operator==(const CampaignFormat&) const = default;
};

}  // namespace gb
