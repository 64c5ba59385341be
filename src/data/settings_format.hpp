#pragma once
// The stored twin of SettingsData, as the settings file holds it.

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

class SettingsFormat {
 public:
  bool soundon = false;
  float soundvolume = 0;
  nrbf::NullableString loadedlanguage;
  nrbf::NullableString version;
  float buttonsize = 0;

  static constexpr const char* kClassName = "SettingsFormat";
  // The largest settings file read (one holds a few dozen bytes).
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  // The stored members in stored order, each with the field that holds it.
  static const std::array<nrbf::Field<SettingsFormat>, 5>& Fields();
  static const std::vector<nrbf::MemberShape>& Members();

  nrbf::ClassObject ToObject() const;
  static std::optional<SettingsFormat> FromObject(const nrbf::ClassObject& object, std::string* why);
  std::vector<uint8_t> Encode() const;
  static std::optional<SettingsFormat> Decode(std::span<const uint8_t> bytes, std::string* why);

  bool operator==(const SettingsFormat&) const = default;
};

}  // namespace gb
