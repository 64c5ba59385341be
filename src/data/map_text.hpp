#pragma once
// The text form of a map: properties, a legend, one grid per layer and the
// turrets, as people write campaign sources and test fixtures. See
// docs/map-format.md for the format.

#include <optional>
#include <string>
#include <string_view>

#include "data/map_format.hpp"

namespace gb {

class MapText {
 public:
  // The map a text describes, or none with the reason (and line number).
  // A map that breaks the read-back rules is refused too.
  static std::optional<MapFormat> Parse(std::string_view text, std::string* error);
  // The text of a map that meets the read-back rules.
  static std::string Format(const MapFormat& map);
};

}  // namespace gb
