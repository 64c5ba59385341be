/*
 * Binds the settings record to the shared templates in stored_format.hpp: the field table drives
 * encoding, decoding and the copies to and from a ClassObject.
 */
#include "data/settings_format.hpp"

#include "data/stored_format.hpp"

namespace gb {

const std::array<nrbf::Field<SettingsFormat>, 5>& SettingsFormat::Fields() {
  static constexpr std::array<nrbf::Field<SettingsFormat>, 5> fields = {{
      {"soundon", &SettingsFormat::soundon},
      {"soundvolume", &SettingsFormat::soundvolume},
      {"loadedlanguage", &SettingsFormat::loadedlanguage},
      {"version", &SettingsFormat::version},
      {"buttonsize", &SettingsFormat::buttonsize},
  }};
  return fields;
}

const std::vector<nrbf::MemberShape>& SettingsFormat::Members() {
  // Built from Fields() on the first call and kept, so names, types and order come from one table.
  static const std::vector<nrbf::MemberShape> members = StoredMembers<SettingsFormat>();
  return members;
}

nrbf::ClassObject SettingsFormat::ToObject() const { return StoredToObject(*this); }

std::optional<SettingsFormat> SettingsFormat::FromObject(const nrbf::ClassObject& o, std::string* why) {
  return StoredFromObject<SettingsFormat>(o, why);
}

std::vector<uint8_t> SettingsFormat::Encode() const { return EncodeStored(*this); }

// SettingsFormat has no ReadBackError, so DecodeStored adds no check of the values after reading
// them.
std::optional<SettingsFormat> SettingsFormat::Decode(std::span<const uint8_t> bytes, std::string* why) {
  return DecodeStored<SettingsFormat>(bytes, why);
}

}  // namespace gb
