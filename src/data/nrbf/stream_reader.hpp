#pragma once
// Reads one object from a binary serialization stream: the layout our
// writer emits, and the variations a .NET writer produces for the same
// classes (records in another order, arrays or strings inline where a
// reference could stand, a string referenced from anywhere in the stream,
// gaps in the object ids, library records in front of any record).
//
// The input is untrusted. Every length is checked against the bytes left
// before anything is allocated for it, texts must be valid UTF-8, nothing
// may follow the message end, and any fault makes the whole read fail with
// a reason; nothing is returned half read.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "data/nrbf/class_object.hpp"

namespace gb::nrbf {

class StreamReader {
 public:
  struct Result {
    std::optional<ClassObject> object;
    std::string error;  // why there is no object
  };
  static Result Read(std::span<const uint8_t> bytes);
};

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace gb::nrbf
