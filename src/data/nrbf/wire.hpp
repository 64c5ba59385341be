#pragma once
// Pieces of the stream's encoding and of the readers' limits that the two
// readers and the writer share.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/nrbf/class_object.hpp"
#include "data/nrbf/record_type.hpp"

namespace gb::nrbf::wire {

// Little-endian, whatever the host; compilers make these plain loads and
// stores on little-endian machines.
inline uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }
inline float LoadF32(const uint8_t* p) {
  uint32_t u = LoadU32(p);
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}
inline void StoreU32(uint8_t* p, uint32_t u) {
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16);
  p[3] = static_cast<uint8_t>(u >> 24);
}

enum class LengthRead { Ok, StreamEnds, OverFiveBytes, OutOfRange };

// A text's length: 7-bit groups, lowest first, the high bit marking that
// another follows; at most five groups, the value below 2^31. Advances `p`.
inline LengthRead ReadTextLength(const uint8_t*& p, const uint8_t* end, uint32_t& length) {
  length = 0;
  for (int k = 0;; ++k) {
    if (k == 5) return LengthRead::OverFiveBytes;
    if (p == end) return LengthRead::StreamEnds;
    uint8_t b = *p++;
    if (k == 4 && b > 0x07) return LengthRead::OutOfRange;
    length |= static_cast<uint32_t>(b & 0x7f) << (7 * k);
    if (!(b & 0x80)) return LengthRead::Ok;
  }
}

// Bytes the length of a text of `n` bytes takes.
inline std::size_t TextLengthSize(std::size_t n) {
  std::size_t size = 1;
  while (n >>= 7) ++size;
  return size;
}

// Writes the length of a text of `n` bytes at `p`; returns the bytes used.
inline std::size_t PutTextLength(uint8_t* p, std::size_t n) {
  std::size_t used = 0;
  do {
    uint8_t b = n & 0x7f;
    n >>= 7;
    if (n) b |= 0x80;
    p[used++] = b;
  } while (n);
  return used;
}

// Null runs let a few bytes stand for many entries, so the entries of all
// string arrays of a stream together are held to a fixed allowance plus two
// per byte of the stream.
inline constexpr std::size_t SlotLimit(std::size_t streamSize) { return 65536 + 2 * streamSize; }
// A string object may be referenced many times; the texts handed out in
// total may not grow far beyond the stream itself.
inline constexpr std::size_t TextBudget(std::size_t streamSize) { return 8 * streamSize + 65536; }

inline BinaryType BinaryTypeOf(ValueType t) {
  switch (t) {
    case ValueType::Int32:
    case ValueType::Boolean:
    case ValueType::Single: return BinaryType::Primitive;
    case ValueType::String: return BinaryType::String;
    case ValueType::Int32Array:
    case ValueType::BooleanArray: return BinaryType::PrimitiveArray;
    case ValueType::StringArray: return BinaryType::StringArray;
  }
  return BinaryType::Primitive;
}

// The primitive type a member of type `t` names in the class record, or 0
// when it names none (strings and string arrays).
inline uint8_t PrimitiveOf(ValueType t) {
  switch (t) {
    case ValueType::Int32:
    case ValueType::Int32Array: return static_cast<uint8_t>(PrimitiveType::Int32);
    case ValueType::Boolean:
    case ValueType::BooleanArray: return static_cast<uint8_t>(PrimitiveType::Boolean);
    case ValueType::Single: return static_cast<uint8_t>(PrimitiveType::Single);
    case ValueType::String:
    case ValueType::StringArray: return 0;
  }
  return 0;
}

}  // namespace gb::nrbf::wire
