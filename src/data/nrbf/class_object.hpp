#pragma once
// One serialized object as our save files hold it: a class name and its
// members by name, in member order. Only the member kinds the game's records
// use exist: ints, bools, floats, strings, and arrays of ints, bools and
// strings. Strings and arrays may be null, like their .NET counterparts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb::nrbf {

enum class ValueType { Int32, Boolean, Single, String, Int32Array, BooleanArray, StringArray };

const char* ValueTypeName(ValueType t);

using NullableString = std::optional<std::string>;

struct Value {
  ValueType type = ValueType::Int32;
  int32_t i = 0;
  bool b = false;
  float f = 0;
  NullableString s;
  std::optional<std::vector<int32_t>> ints;
  std::optional<std::vector<bool>> bools;
  std::optional<std::vector<NullableString>> strings;

  static Value Int(int32_t v);
  static Value Bool(bool v);
  static Value Float(float v);
  static Value Str(NullableString v);
  static Value Ints(std::optional<std::vector<int32_t>> v);
  static Value Bools(std::optional<std::vector<bool>> v);
  static Value Strings(std::optional<std::vector<NullableString>> v);

  bool isNull() const;
  bool operator==(const Value& o) const;
};

struct Member {
  std::string name;
  Value value;
};

struct ClassObject {
  std::string className;
  std::string libraryName;
  std::vector<Member> members;

  const Value* Find(std::string_view name) const;
  void Add(std::string name, Value value) { members.push_back({std::move(name), std::move(value)}); }
};

// A member list a reader expects: names and types. Used to check a read
// object before anything is copied out of it.
struct MemberShape {
  std::string_view name;
  ValueType type;
};

// Empty when `object` is of class `className` and has every member of
// `members` with the right type; otherwise says what is wrong. Members not in
// the list are ignored (a newer writer may add some).
std::string CheckShape(const ClassObject& object, std::string_view className,
                       const std::vector<MemberShape>& members);

}  // namespace gb::nrbf
