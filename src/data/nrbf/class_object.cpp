/*
 * Implements the tagged value that a serialized member holds, and the lookup and checks on an
 * object made of such members. The factories set the tag together with the one field it selects,
 * and the null test and comparison then look at that field alone. CheckShape uses Find to confirm
 * names and types before a reader copies values out.
 */
#include "data/nrbf/class_object.hpp"

#include <cstring>

namespace gb::nrbf {

const char* ValueTypeName(ValueType t) {
  switch (t) {
    case ValueType::Int32: return "int";
    case ValueType::Boolean: return "bool";
    case ValueType::Single: return "float";
    case ValueType::String: return "string";
    case ValueType::Int32Array: return "int array";
    case ValueType::BooleanArray: return "bool array";
    case ValueType::StringArray: return "string array";
  }
  // Reached only by a value outside the enum.
  return "?";
}

Value Value::Int(int32_t v) { Value x; x.type = ValueType::Int32; x.i = v; return x; }
Value Value::Bool(bool v) { Value x; x.type = ValueType::Boolean; x.b = v; return x; }
Value Value::Float(float v) { Value x; x.type = ValueType::Single; x.f = v; return x; }
Value Value::Str(NullableString v) { Value x; x.type = ValueType::String; x.s = std::move(v); return x; }
Value Value::Ints(std::optional<std::vector<int32_t>> v) {
  Value x; x.type = ValueType::Int32Array; x.ints = std::move(v); return x;
}
Value Value::Bools(std::optional<std::vector<bool>> v) {
  Value x; x.type = ValueType::BooleanArray; x.bools = std::move(v); return x;
}
Value Value::Strings(std::optional<std::vector<NullableString>> v) {
  Value x; x.type = ValueType::StringArray; x.strings = std::move(v); return x;
}

// Ints, bools and floats have no null form, so they are never null.
bool Value::isNull() const {
  switch (type) {
    case ValueType::String: return !s;
    case ValueType::Int32Array: return !ints;
    case ValueType::BooleanArray: return !bools;
    case ValueType::StringArray: return !strings;
    default: return false;
  }
}

bool Value::operator==(const Value& o) const {
  // After this only the field chosen by the type counts; leftovers in the others do not matter.
  if (type != o.type) return false;
  switch (type) {
    case ValueType::Int32: return i == o.i;
    case ValueType::Boolean: return b == o.b;
    // Bitwise, so that a NaN read back equals the NaN written.
    case ValueType::Single: return std::memcmp(&f, &o.f, sizeof f) == 0;
    case ValueType::String: return s == o.s;
    case ValueType::Int32Array: return ints == o.ints;
    case ValueType::BooleanArray: return bools == o.bools;
    case ValueType::StringArray: return strings == o.strings;
  }
  return false;
}

// A linear search that returns the first match. The pointer goes into members, so adding a member
// may invalidate it.
const Value* ClassObject::Find(std::string_view name) const {
  for (const Member& m : members)
    if (m.name == name) return &m.value;
  return nullptr;
}

std::string CheckShape(const ClassObject& object, std::string_view className,
                       const std::vector<MemberShape>& members) {
  // The library name is not compared.
  if (object.className != className)
    return "holds a " + object.className + ", not a " + std::string(className);
  // Members are looked up by name, so their order is free. The first mismatch ends the check.
  for (const MemberShape& m : members) {
    const Value* v = object.Find(m.name);
    if (!v) return "member " + std::string(m.name) + " is missing";
    if (v->type != m.type)
      return "member " + std::string(m.name) + " is a " + ValueTypeName(v->type) + ", not a " +
             ValueTypeName(m.type);
  }
  return {};
}

}  // namespace gb::nrbf
