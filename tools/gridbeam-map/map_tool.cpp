/*
 * Converts records between the bytes of a .gsv file, JSON and the text form of a map. For JSON,
 * the class name picks a table of members, and that table drives both directions: it sets which
 * members are written, which are required and what type each must have. FromJson runs the finished
 * record through its format's own decoder before returning bytes, while the text form goes through
 * MapText and MapFormat. The public functions report a failure by returning nullopt, with the
 * reason in `error`.
 */
#include "map_tool.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/campaign_format.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "data/settings_format.hpp"

namespace gb::tool {

namespace {

using nlohmann::ordered_json;
using nrbf::NullableString;
using nrbf::Value;
using nrbf::ValueType;

// Null means a class this tool does not handle; both ToJson and FromJson turn that into an error.
// A class added here also needs its line in Check, or its records would pass without being
// decoded.
const std::vector<nrbf::MemberShape>* MembersOf(const std::string& className) {
  if (className == SettingsFormat::kClassName) return &SettingsFormat::Members();
  if (className == CampaignFormat::kClassName) return &CampaignFormat::Members();
  if (className == MapFormat::kClassName) return &MapFormat::Members();
  return nullptr;
}

// Full checks of a record of a known class: its own read-back rules.
std::string Check(const nrbf::ClassObject& o) {
  // Writes the object out and decodes the bytes again, so values of the right type that the format
  // itself refuses are caught too. Returns the reason, or an empty string when the record is
  // accepted.
  std::string why;
  auto bytes = nrbf::StreamWriter::Write(o);
  bool ok = true;
  if (o.className == SettingsFormat::kClassName) ok = SettingsFormat::Decode(bytes, &why).has_value();
  if (o.className == CampaignFormat::kClassName) ok = CampaignFormat::Decode(bytes, &why).has_value();
  if (o.className == MapFormat::kClassName) ok = MapFormat::Decode(bytes, &why).has_value();
  return ok ? std::string() : why;
}

ordered_json FloatJson(float f) {
  // JSON has no NaN or infinities; they travel as these texts.
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  // The double nearest the float prints as the shortest text that reads
  // back to that double, which rounds back to the same float.
  return static_cast<double>(f);
}

// A null string becomes null and an empty one "", so the two stay distinct on the way back through
// TextFrom.
ordered_json TextJson(const NullableString& s) { return s ? ordered_json(*s) : ordered_json(nullptr); }

template <class T, class F>
ordered_json ArrayJson(const std::optional<std::vector<T>>& a, F each) {
  // A missing array becomes null and an array without elements becomes [], which ArrayFrom tells
  // apart again.
  if (!a) return nullptr;
  ordered_json out = ordered_json::array();
  for (const auto& x : *a) out.push_back(each(x));
  return out;
}

ordered_json ValueJson(const Value& v) {
  switch (v.type) {
    case ValueType::Int32: return v.i;
    case ValueType::Boolean: return v.b;
    case ValueType::Single: return FloatJson(v.f);
    case ValueType::String: return TextJson(v.s);
    case ValueType::Int32Array: return ArrayJson(v.ints, [](int32_t x) { return ordered_json(x); });
    case ValueType::BooleanArray: return ArrayJson(v.bools, [](bool x) { return ordered_json(x); });
    case ValueType::StringArray: return ArrayJson(v.strings, TextJson);
  }
  return nullptr;
}

// Thrown by the readers below, however deeply nested, and caught in FromJson, which copies the
// reason to its caller. It does not leave this file.
struct JsonError {
  std::string why;
};

// `where` names the member for the message. A number written with a fraction, even 1.0, is not an
// integer to the JSON library and is refused.
int32_t IntFrom(const ordered_json& j, const std::string& where) {
  if (j.is_number_integer()) {
    auto wide = j.get<int64_t>();
    // Large unsigned values are tested before `wide` is trusted: 18446744073709551615 turns into
    // -1 as an int64_t and would pass the range test below.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      throw JsonError{where + " is out of the int range"};
    if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(wide);
    throw JsonError{where + " is out of the int range"};
  }
  throw JsonError{where + " must be an integer"};
}

float FloatFrom(const ordered_json& j, const std::string& where) {
  if (j.is_number()) {
    double d = j.get<double>();
    // Tested before the cast, because converting a double beyond the float range is undefined.
    // 1e39 is refused, as the largest float is about 3.4e38.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
      throw JsonError{where + " is out of the float range"};
    return static_cast<float>(d);
  }
  // The three texts FloatJson writes for values JSON cannot hold; any other string is an error.
  if (j == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (j == "Infinity") return std::numeric_limits<float>::infinity();
  if (j == "-Infinity") return -std::numeric_limits<float>::infinity();
  throw JsonError{where + " must be a number"};
}

NullableString TextFrom(const ordered_json& j, const std::string& where) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) throw JsonError{where + " must be a string or null"};
  return j.get<std::string>();
}

template <class T, class F>
std::optional<std::vector<T>> ArrayFrom(const ordered_json& j, const std::string& where, F each) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_array()) throw JsonError{where + " must be an array or null"};
  std::vector<T> out;
  // The index is added to the name, so a message points at the element, as in "name[2] must be an
  // integer".
  for (std::size_t k = 0; k < j.size(); ++k) out.push_back(each(j[k], where + "[" + std::to_string(k) + "]"));
  return out;
}

// The type comes from the member table, not from the JSON. A plain 5 is thus read as a float for a
// Single member and refused for a Boolean one.
Value ValueFrom(const ordered_json& j, ValueType type, const std::string& where) {
  switch (type) {
    case ValueType::Int32: return Value::Int(IntFrom(j, where));
    case ValueType::Boolean:
      if (!j.is_boolean()) throw JsonError{where + " must be true or false"};
      return Value::Bool(j.get<bool>());
    case ValueType::Single: return Value::Float(FloatFrom(j, where));
    case ValueType::String: return Value::Str(TextFrom(j, where));
    case ValueType::Int32Array: return Value::Ints(ArrayFrom<int32_t>(j, where, IntFrom));
    case ValueType::BooleanArray:
      return Value::Bools(ArrayFrom<bool>(j, where, [](const ordered_json& e, const std::string& w) {
        if (!e.is_boolean()) throw JsonError{w + " must be true or false"};
        return e.get<bool>();
      }));
    case ValueType::StringArray: return Value::Strings(ArrayFrom<NullableString>(j, where, TextFrom));
  }
  throw JsonError{"unknown type"};
}

}  // namespace

std::optional<std::string> ToJson(std::span<const uint8_t> gsv, std::string* error) {
  auto read = nrbf::StreamReader::Read(gsv);
  if (!read.object) {
    *error = "not a readable save file: " + read.error;
    return std::nullopt;
  }
  const nrbf::ClassObject& o = *read.object;
  const auto* members = MembersOf(o.className);
  if (!members) {
    *error = "holds a " + o.className + ", not a SettingsFormat, CampaignFormat or MapFormat";
    return std::nullopt;
  }
  // Has to pass before the loop below, which dereferences what Find returns for each member in the
  // table.
  std::string shape = nrbf::CheckShape(o, o.className, *members);
  if (!shape.empty()) {
    *error = shape;
    return std::nullopt;
  }
  ordered_json j;
  j["class"] = o.className;
  // "class" comes first and the members follow in table order, since ordered_json keeps the order
  // of insertion.
  for (const auto& m : *members) j[std::string(m.name)] = ValueJson(*o.Find(m.name));
  return j.dump(2) + "\n";
}

std::optional<std::vector<uint8_t>> FromJson(const std::string& text, std::string* error) {
  ordered_json j = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    *error = "not valid JSON";
    return std::nullopt;
  }
  try {
    // Also keeps the lookups by name below from running on an array or a plain value.
    if (!j.is_object()) throw JsonError{"the JSON must be one object"};
    if (!j.contains("class") || !j["class"].is_string()) throw JsonError{"\"class\" is missing"};
    std::string className = j["class"].get<std::string>();
    const auto* members = MembersOf(className);
    if (!members) throw JsonError{"unknown class " + className};
    nrbf::ClassObject o = MapFormat().ToObject();  // for the library name
    // Name and members are replaced, so nothing of the map's own values remains in the record.
    o.className = className;
    o.members.clear();
    // Members are added in table order, so the order of the keys in the JSON does not matter. Each
    // one must be present, as no default is filled in.
    for (const auto& m : *members) {
      std::string name(m.name);
      if (!j.contains(name)) throw JsonError{"member " + name + " is missing"};
      o.Add(name, ValueFrom(j[name], m.type, name));
    }
    // The other direction: a key that is neither "class" nor in the table is an error and not
    // silently dropped.
    for (const auto& [key, value] : j.items()) {
      bool known = key == "class";
      for (const auto& m : *members) known = known || key == m.name;
      if (!known) throw JsonError{"unknown member " + key};
    }
    // Runs last because the decoder needs the complete record.
    std::string bad = Check(o);
    if (!bad.empty()) throw JsonError{bad};
    return nrbf::StreamWriter::Write(o);
  } catch (const JsonError& e) {
    *error = e.why;
    return std::nullopt;
  }
}

// Parse fills in `error` itself, so a failure is passed on as it is.
std::optional<std::vector<uint8_t>> BuildMap(const std::string& text, std::string* error) {
  auto map = MapText::Parse(text, error);
  if (!map) return std::nullopt;
  return map->Encode();
}

std::optional<std::vector<uint8_t>> BuildCampaignMap(const std::string& text, std::string* error) {
  auto map = MapText::Parse(text, error);
  if (!map) return std::nullopt;
  // Both ends are included: sides of 10 and 24 pass, 9 and 25 do not.
  auto inRange = [](int32_t side) { return side >= 10 && side <= 24; };
  if (!inRange(map->sizeX) || !inRange(map->sizeY)) {
    *error = "a campaign map is 10 to 24 cells on each side; this one is " + std::to_string(map->sizeX) + " x " +
             std::to_string(map->sizeY);
    return std::nullopt;
  }
  if (!map->campaignmap) {
    *error = "a campaign map needs the line 'campaignmap true'";
    return std::nullopt;
  }
  // Numbers start at 1, so 0 and negative values are refused.
  if (map->mapID < 1) {
    *error = "a campaign map needs its number, 'mapID N' with N of 1 or more";
    return std::nullopt;
  }
  return map->Encode();
}

// Decode applies the map format's checks, so a settings or progress file is refused here although
// ToJson accepts it.
std::optional<std::string> MapToText(std::span<const uint8_t> gsv, std::string* error) {
  std::string why;
  auto map = MapFormat::Decode(gsv, &why);
  if (!map) {
    *error = "not a usable map file: " + why;
    return std::nullopt;
  }
  return MapText::Format(*map);
}

}  // namespace gb::tool
