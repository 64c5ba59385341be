/*
 * Converts between a Value, which has a type tag and a slot for each type, and typed pointers to
 * single values. ViewOf points into a Value without copying, ValueOf copies out of a view, and
 * Assign copies one slot into a field.
 */
#include "data/nrbf/fields.hpp"

namespace gb::nrbf {

// ViewOf hands out the addresses of these slots as pointers to the aliases, so the types must be
// identical.
static_assert(std::is_same_v<IntArray, decltype(Value::ints)> && std::is_same_v<BoolArray, decltype(Value::bools)> &&
              std::is_same_v<TextArray, decltype(Value::strings)>);

// The view points into `v`, so `v` must outlive it and stay where it is.
FieldView ViewOf(const Value& v) {
  switch (v.type) {
    case ValueType::Int32: return &v.i;
    case ValueType::Boolean: return &v.b;
    case ValueType::Single: return &v.f;
    case ValueType::String: return &v.s;
    case ValueType::Int32Array: return &v.ints;
    case ValueType::BooleanArray: return &v.bools;
    case ValueType::StringArray: return &v.strings;
  }
  return &v.i;
}

Value ValueOf(const FieldView& v) {
  switch (TypeOf(v)) {
    case ValueType::Int32: return Value::Int(*std::get<const int32_t*>(v));
    case ValueType::Boolean: return Value::Bool(*std::get<const bool*>(v));
    case ValueType::Single: return Value::Float(*std::get<const float*>(v));
    case ValueType::String: return Value::Str(*std::get<const NullableString*>(v));
    case ValueType::Int32Array: return Value::Ints(*std::get<const IntArray*>(v));
    case ValueType::BooleanArray: return Value::Bools(*std::get<const BoolArray*>(v));
    case ValueType::StringArray: return Value::Strings(*std::get<const TextArray*>(v));
  }
  return {};
}

// Only the type of `to` is looked at: if `from.type` differs, the slot for `to`'s type is copied
// all the same.
void Assign(const FieldPtr& to, const Value& from) {
  switch (TypeOf(to)) {
    case ValueType::Int32: *std::get<int32_t*>(to) = from.i; return;
    case ValueType::Boolean: *std::get<bool*>(to) = from.b; return;
    case ValueType::Single: *std::get<float*>(to) = from.f; return;
    case ValueType::String: *std::get<NullableString*>(to) = from.s; return;
    case ValueType::Int32Array: *std::get<IntArray*>(to) = from.ints; return;
    case ValueType::BooleanArray: *std::get<BoolArray*>(to) = from.bools; return;
    case ValueType::StringArray: *std::get<TextArray*>(to) = from.strings; return;
  }
}

}  // namespace gb::nrbf
