#include "data/settings_format.hpp"

#include "data/nrbf/stream_reader.hpp"
#include "data/stored_format.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "data/save_library.hpp"

namespace gb {

using nrbf::Value;
using nrbf::ValueType;

const std::vector<nrbf::MemberShape>& SettingsFormat::Members() {
  static const std::vector<nrbf::MemberShape> members = {
      {"soundon", ValueType::Boolean},        {"soundvolume", ValueType::Single},
      {"loadedlanguage", ValueType::String},  {"version", ValueType::String},
      {"buttonsize", ValueType::Single},
  };
  return members;
}

nrbf::ClassObject SettingsFormat::ToObject() const {
  nrbf::ClassObject o;
  o.className = kClassName;
  o.libraryName = kSaveLibraryName;
  o.Add("soundon", Value::Bool(soundon));
  o.Add("soundvolume", Value::Float(soundvolume));
  o.Add("loadedlanguage", Value::Str(loadedlanguage));
  o.Add("version", Value::Str(version));
  o.Add("buttonsize", Value::Float(buttonsize));
  return o;
}

std::optional<SettingsFormat> SettingsFormat::FromObject(const nrbf::ClassObject& o, std::string* why) {
  std::string shape = nrbf::CheckShape(o, kClassName, Members());
  if (!shape.empty()) {
    if (why) *why = shape;
    return std::nullopt;
  }
  SettingsFormat f;
  f.soundon = o.Find("soundon")->b;
  f.soundvolume = o.Find("soundvolume")->f;
  f.loadedlanguage = o.Find("loadedlanguage")->s;
  f.version = o.Find("version")->s;
  f.buttonsize = o.Find("buttonsize")->f;
  return f;
}

std::vector<uint8_t> SettingsFormat::Encode() const { return nrbf::StreamWriter::Write(ToObject()); }

std::optional<SettingsFormat> SettingsFormat::Decode(std::span<const uint8_t> bytes, std::string* why) {
  return DecodeStored<SettingsFormat>(bytes, why);
}

}  // namespace gb
