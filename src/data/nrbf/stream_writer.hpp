#pragma once
// Writes one object as a binary serialization stream, in the one layout our
// save files use:
//
//   header (root id 1, header id -1, version 1.0)
//   library (id 2)
//   class with members and types (id 1), then the member values in order:
//     ints, bools and floats inline; a string as a new string record, or a
//     member reference when the same text was written before; an array as a
//     member reference to a new id (the array follows later); null as an
//     object-null record
//   the arrays, in the order their references were written; in a string
//     array, runs of nulls collapse into one null record (1), a
//     null-multiple-256 record (2 to 255) or a null-multiple record (longer)
//   message end
//
// Object ids run from 3 in the order the writer meets new objects. Texts are
// stored as UTF-8 behind a 7-bit variable-length length.
//
// The stream is written straight into one buffer sized up front; texts
// already written are found in a short list (a hash table only once a
// stream holds many different texts).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/nrbf/class_layout.hpp"
#include "data/nrbf/class_object.hpp"
#include "data/nrbf/fields.hpp"

namespace gb::nrbf {

class StreamWriter {
 public:
  static std::vector<uint8_t> Write(const ClassObject& object);
  // The same for an object of a class laid out beforehand: its library
  // name, and one value for each member of `layout`, of that member's type.
  static std::vector<uint8_t> Write(const ClassLayout& layout, std::string_view libraryName,
                                    std::span<const FieldView> values);
};

}  // namespace gb::nrbf
