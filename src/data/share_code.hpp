#pragma once
// A map as a short text that players pass around: the map's text form,
// compressed, with a version and a checksum, in URL-safe characters
// (A-Z a-z 0-9 - _). docs/share-codes.md describes the layout.
//
// A code comes from outside, so reading one is bounded: the length it
// declares is capped before anything is unpacked, the checksum must match,
// and the text must parse as a map that meets the read-back rules.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/map_format.hpp"

namespace gb {

enum class ShareCodeError {
  None,
  Empty,           // nothing but spaces was given
  NotACode,        // characters that no code holds, or too short to be one
  NewerVersion,    // made by a newer game
  TooLarge,        // declares more text than any map has
  Damaged,         // the checksum does not match: a character changed or missing
  NotAMap,         // unpacks, but not to a usable map
};

// A short English reason, for the map tool and the log.
const char* ShareCodeErrorText(ShareCodeError e);

class ShareCode {
 public:
  static constexpr int kVersion = 1;
  // More than the text of a 24 x 24 map with the longest texts.
  static constexpr std::size_t kMaxTextBytes = 32 * 1024;
  // Longer input is not looked at (a code of the largest map is far shorter).
  static constexpr std::size_t kMaxCodeChars = 16 * 1024;

  // The code of a map that meets the read-back rules.
  static std::string Make(const MapFormat& map);
  // The map a code holds; spaces and line breaks in it are ignored (a code
  // pasted from a chat may be wrapped).
  static std::optional<MapFormat> Read(std::string_view code, ShareCodeError* error);

  // The packing alone, for any text: tests and the map tool use these.
  static std::string Pack(std::string_view text);
  static std::optional<std::string> Unpack(std::string_view code, ShareCodeError* error);
};

}  // namespace gb
