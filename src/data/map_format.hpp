#pragma once
// The stored twin of MapData: exactly its 30 fields, same names, types and
// order, as a map file holds them. Strings and arrays may be null here, as
// a file written elsewhere may hold them; MapData never sees a null.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/nrbf/class_object.hpp"
#include "data/nrbf/fields.hpp"

namespace gb {

class MapData;

class MapFormat {
 public:
  using Ints = std::optional<std::vector<int32_t>>;
  using Texts = std::optional<std::vector<nrbf::NullableString>>;

  MapFormat() = default;
  // Fresh sizeX * sizeY code arrays filled from the record's arrays over the
  // length of its grounds; turret arrays of the record's lengths filled over
  // the length of turretInfo1 (all empty when it is empty); two-entry texts.
  explicit MapFormat(const MapData& map);

  int32_t mapID = 0;
  int32_t sizeX = 0;
  int32_t sizeY = 0;
  Ints grounds;
  Ints walls;
  Ints blocks;
  Ints tanks;
  Ints turretInfo1;
  Ints turretInfo2;
  Ints turretInfo3;
  Ints turretInfo4;
  bool campaignmap = false;
  int32_t starsAmount = 0;
  bool completed = false;
  bool skipped = false;
  bool infinitegas = false;
  bool infiniteenergy = false;
  int32_t startinggas = 0;
  int32_t startingenergy = 0;
  int32_t maxgas = 0;
  int32_t maxenergy = 0;
  int32_t victorytype = 0;
  nrbf::NullableString mapauthor;
  Texts MAP_NAME;
  Texts MAP_HINT;
  int32_t difficulty = 0;
  bool mapsolved = false;
  int32_t mapRecordMovement = 0;
  int32_t mapRecordShoots = 0;
  nrbf::NullableString mapRecordPlayerName;

  static constexpr const char* kClassName = "MapFormat";
  // The largest map file read, in either form (a 24 x 24 map with long
  // texts holds some ten thousand bytes).
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  // Largest width or height a map file may declare (the editor makes 10 to 24).
  static constexpr int32_t kMaxSize = 24;
  // The stored members in stored order, each with the field that holds it.
  static const std::array<nrbf::Field<MapFormat>, 30>& Fields();
  static const std::vector<nrbf::MemberShape>& Members();

  // Empty when a map read back may be used: the four code arrays present,
  // of equal length and no longer than sizeX * sizeY; the turret arrays of
  // equal length with one entry per turret cell (or turretInfo1 empty and
  // no turret cells); two entries in each text array. Otherwise the reason.
  std::string ReadBackError() const;

  nrbf::ClassObject ToObject() const;
  // The members are taken by name; the object must be a MapFormat.
  static std::optional<MapFormat> FromObject(const nrbf::ClassObject& object, std::string* why);

  std::vector<uint8_t> Encode() const;
  // A stream that is not a well-formed MapFormat, or one that breaks the
  // read-back rules, gives none and the reason.
  static std::optional<MapFormat> Decode(std::span<const uint8_t> bytes, std::string* why);

  bool operator==(const MapFormat&) const = default;
};

}  // namespace gb
