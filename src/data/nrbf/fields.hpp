#pragma once
// Typed places of member values, so that one reader and one writer serve a
// ClassObject and a record's own fields alike. The alternatives of each
// variant follow the order of ValueType, so a variant's index is its type.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "data/nrbf/class_object.hpp"

namespace gb::nrbf {

using IntArray = std::optional<std::vector<int32_t>>;
using BoolArray = std::optional<std::vector<bool>>;
using TextArray = std::optional<std::vector<NullableString>>;

// Where a reader puts one member's value.
using FieldPtr = std::variant<int32_t*, bool*, float*, NullableString*, IntArray*, BoolArray*, TextArray*>;
// Where a writer takes one member's value from.
using FieldView = std::variant<const int32_t*, const bool*, const float*, const NullableString*,
                               const IntArray*, const BoolArray*, const TextArray*>;

inline ValueType TypeOf(const FieldPtr& p) { return static_cast<ValueType>(p.index()); }
inline ValueType TypeOf(const FieldView& v) { return static_cast<ValueType>(v.index()); }

// The part of `v` that holds a value of its type.
FieldView ViewOf(const Value& v);
// A Value holding a copy of what `v` points at.
Value ValueOf(const FieldView& v);
// Copies the value of `from` (of the same type as `to`) into `to`.
void Assign(const FieldPtr& to, const Value& from);

// One stored member of a record class: its name and the data member that
// holds it; the member's type follows from the data member's.
template <class Record>
class Field {
 public:
  template <class T>
  constexpr Field(std::string_view name, T Record::*member) : name_(name), member_(member) {}

  constexpr std::string_view name() const { return name_; }
  constexpr ValueType type() const { return static_cast<ValueType>(member_.index()); }
  FieldPtr In(Record& r) const {
    return std::visit([&r](auto m) { return FieldPtr(&(r.*m)); }, member_);
  }
  FieldView In(const Record& r) const {
    return std::visit([&r](auto m) { return FieldView(&(r.*m)); }, member_);
  }

 private:
  std::string_view name_;
  std::variant<int32_t Record::*, bool Record::*, float Record::*, NullableString Record::*, IntArray Record::*,
               BoolArray Record::*, TextArray Record::*>
      member_;
};

}  // namespace gb::nrbf
