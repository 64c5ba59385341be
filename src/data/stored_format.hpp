#pragma once
// What the three stored records share on the way in: read the stream, take
// the record's members, then hold it to its read-back rules.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "data/nrbf/stream_reader.hpp"

namespace gb {

template <class Format>
std::optional<Format> DecodeStored(std::span<const uint8_t> bytes, std::string* why) {
  auto read = nrbf::StreamReader::Read(bytes);
  if (!read.object) {
    if (why) *why = read.error;
    return std::nullopt;
  }
  auto f = Format::FromObject(*read.object, why);
  if (!f) return std::nullopt;
  if constexpr (requires { f->ReadBackError(); }) {
    std::string bad = f->ReadBackError();
    if (!bad.empty()) {
      if (why) *why = bad;
      return std::nullopt;
    }
  }
  return f;
}

}  // namespace gb
