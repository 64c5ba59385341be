#pragma once
// Reads a stream written in the one layout StreamWriter documents (which is
// also what a .NET BinaryFormatter writes for our record classes) straight
// into a record's fields, in one walk over the bytes: no copy of the stream,
// no object per record, no table but a flat list of the ids met so far, and
// no allocation but what the fields themselves hold.
//
// It takes exactly that layout: the class record first with the expected
// members in the expected order, ids handed out from 3 in the order the
// objects are met, strings referenced only after they appeared, arrays
// after the class record. A stream in any other form may still be valid;
// such a stream makes it answer "not this layout" and leaves it to the
// general StreamReader, which reads every form. So that the two always
// agree, it holds what it accepts to every check the general reader makes
// (valid UTF-8, bools of 0 or 1, the limits on string-array entries and on
// texts handed out, a known library, nothing after the message end) and
// turns down whatever would fail one.

#include <cstdint>
#include <span>

#include "data/nrbf/class_layout.hpp"
#include "data/nrbf/fields.hpp"

namespace gb::nrbf {

// Reads `bytes` into `fields`, one per member of `layout`, each of that
// member's type. False when the stream is not in the exact layout (or would
// fail a check); the fields are then partly written and must be dropped.
bool ReadExactLayout(std::span<const uint8_t> bytes, const ClassLayout& layout, std::span<const FieldPtr> fields);

}  // namespace gb::nrbf
