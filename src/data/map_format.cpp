/*
 * Converts between the live map record and its stored form, and checks that a stored form can be
 * turned back into a map. The constructor copies a MapData into the file's fields, and Encode
 * turns those into bytes; Decode goes the other way. The table in Fields ties each stored name to
 * its member. ReadBackError must return an empty text before MapData::CopyFrom may use the result,
 * since that method sizes its arrays from sizeX and sizeY.
 */
#include "data/map_format.hpp"

#include <algorithm>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/stored_format.hpp"

namespace gb {

namespace {

// The counterpart of Fill in map_data.cpp: exactly `length` entries, with 0 wherever `from` or the
// limit `over` ends early.
std::vector<int32_t> CopyOver(const std::vector<int>& from, std::size_t length, std::size_t over) {
  std::vector<int32_t> out(length, 0);
  std::size_t n = std::min({length, over, from.size()});
  std::copy_n(from.begin(), n, out.begin());
  return out;
}

// Gives exactly two texts that are never null, so a form built from a record passes the MAP_NAME
// and MAP_HINT checks of ReadBackError even when the record holds fewer.
std::vector<nrbf::NullableString> TwoTexts(const std::vector<std::string>& from) {
  std::vector<nrbf::NullableString> out(2, std::string());
  for (std::size_t k = 0; k < 2 && k < from.size(); ++k) out[k] = from[k];
  return out;
}

}  // namespace

// Numbers and texts are taken as they stand; the limits on fuel, energy, difficulty and text
// length are applied in MapData::CopyFrom, when a file is read.
MapFormat::MapFormat(const MapData& map) {
  mapID = map.mapID;
  sizeX = map.sizeX;
  sizeY = map.sizeY;
  // A size of 0 or below gives no cells; cast directly, a negative size would become a huge count
  // and the arrays could not be allocated.
  const std::size_t cells = map.sizeX > 0 && map.sizeY > 0 ? static_cast<std::size_t>(map.sizeX) * map.sizeY : 0;
  const std::size_t over = map.grounds.size();
  grounds = CopyOver(map.grounds, cells, over);
  walls = CopyOver(map.walls, cells, over);
  blocks = CopyOver(map.blocks, cells, over);
  tanks = CopyOver(map.tanks, cells, over);
  const std::size_t turrets = map.turretInfo1.size();
  // Each array keeps its own length, but entries beyond the count of turretInfo1 become 0. With 2
  // entries there and 3 in turretInfo2, the third is stored as 0, and ReadBackError then reports
  // the differing lengths.
  auto turret = [&](const std::vector<int>& a) { return CopyOver(a, turrets ? a.size() : 0, turrets); };
  turretInfo1 = turret(map.turretInfo1);
  turretInfo2 = turret(map.turretInfo2);
  turretInfo3 = turret(map.turretInfo3);
  turretInfo4 = turret(map.turretInfo4);
  campaignmap = map.campaignmap;
  starsAmount = map.starsAmount;
  completed = map.completed;
  skipped = map.skipped;
  infinitegas = map.infinitegas;
  infiniteenergy = map.infiniteenergy;
  startinggas = map.startinggas;
  startingenergy = map.startingenergy;
  maxgas = map.maxgas;
  maxenergy = map.maxenergy;
  victorytype = map.victorytype;
  mapauthor = map.mapauthor;
  MAP_NAME = TwoTexts(map.MAP_NAME);
  MAP_HINT = TwoTexts(map.MAP_HINT);
  difficulty = map.difficulty;
  mapsolved = map.mapsolved;
  mapRecordMovement = map.mapRecordMovement;
  mapRecordShoots = map.mapRecordShoots;
  mapRecordPlayerName = map.mapRecordPlayerName;
}

// The order is that of the stored file, so a new field needs a place here as well as a higher
// array size, both here and in the declaration.
const std::array<nrbf::Field<MapFormat>, 30>& MapFormat::Fields() {
  static constexpr std::array<nrbf::Field<MapFormat>, 30> fields = {{
      {"mapID", &MapFormat::mapID},
      {"sizeX", &MapFormat::sizeX},
      {"sizeY", &MapFormat::sizeY},
      {"grounds", &MapFormat::grounds},
      {"walls", &MapFormat::walls},
      {"blocks", &MapFormat::blocks},
      {"tanks", &MapFormat::tanks},
      {"turretInfo1", &MapFormat::turretInfo1},
      {"turretInfo2", &MapFormat::turretInfo2},
      {"turretInfo3", &MapFormat::turretInfo3},
      {"turretInfo4", &MapFormat::turretInfo4},
      {"campaignmap", &MapFormat::campaignmap},
      {"starsAmount", &MapFormat::starsAmount},
      {"completed", &MapFormat::completed},
      {"skipped", &MapFormat::skipped},
      {"infinitegas", &MapFormat::infinitegas},
      {"infiniteenergy", &MapFormat::infiniteenergy},
      {"startinggas", &MapFormat::startinggas},
      {"startingenergy", &MapFormat::startingenergy},
      {"maxgas", &MapFormat::maxgas},
      {"maxenergy", &MapFormat::maxenergy},
      {"victorytype", &MapFormat::victorytype},
      {"mapauthor", &MapFormat::mapauthor},
      {"MAP_NAME", &MapFormat::MAP_NAME},
      {"MAP_HINT", &MapFormat::MAP_HINT},
      {"difficulty", &MapFormat::difficulty},
      {"mapsolved", &MapFormat::mapsolved},
      {"mapRecordMovement", &MapFormat::mapRecordMovement},
      {"mapRecordShoots", &MapFormat::mapRecordShoots},
      {"mapRecordPlayerName", &MapFormat::mapRecordPlayerName},
  }};
  return fields;
}

// Built once, on the first call, and shared from then on.
const std::vector<nrbf::MemberShape>& MapFormat::Members() {
  static const std::vector<nrbf::MemberShape> members = StoredMembers<MapFormat>();
  return members;
}

// Returns the first problem found, or an empty text when there is none. The order matters: the
// size is checked before it is multiplied, and the arrays are known to exist before their lengths
// are read.
std::string MapFormat::ReadBackError() const {
  if (sizeX < 1 || sizeY < 1 || sizeX > kMaxSize || sizeY > kMaxSize)
    return "the map size " + std::to_string(sizeX) + " x " + std::to_string(sizeY) + " is out of range";
  if (!grounds || !walls || !blocks || !tanks) return "a code array is missing";
  const std::size_t n = grounds->size();
  if (walls->size() != n || blocks->size() != n || tanks->size() != n)
    return "the code arrays differ in length";
  // Shorter arrays are accepted, because MapData::CopyFrom fills the remaining cells with 0.
  if (n > static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY))
    return "the code arrays are longer than the map";
  // A plain sum in 32 bits (n is at most 576 here), which compilers vectorise.
  uint32_t turretCells = 0;
  for (int32_t c : *tanks) turretCells += tank::IsTurret(c);
  if (!turretInfo1 || turretInfo1->empty()) {
    // The other three do not matter then; they are read as empty.
    if (turretCells != 0) return "the map has turrets but no turret modules";
  } else {
    if (!turretInfo2 || !turretInfo3 || !turretInfo4) return "a turret array is missing";
    const std::size_t m = turretInfo1->size();
    if (turretInfo2->size() != m || turretInfo3->size() != m || turretInfo4->size() != m)
      return "the turret arrays differ in length";
    // Each turret cell takes one entry from each of the four arrays, so a map with 3 turret cells
    // needs 3 entries in each; otherwise modules would go to the wrong turret or run out.
    if (m != turretCells)
      return std::to_string(m) + " turret entries for " + std::to_string(turretCells) + " turret cells";
  }
  if (!MAP_NAME || MAP_NAME->size() < 2) return "MAP_NAME has fewer than two entries";
  if (!MAP_HINT || MAP_HINT->size() < 2) return "MAP_HINT has fewer than two entries";
  return {};
}

nrbf::ClassObject MapFormat::ToObject() const { return StoredToObject(*this); }

std::optional<MapFormat> MapFormat::FromObject(const nrbf::ClassObject& o, std::string* why) {
  return StoredFromObject<MapFormat>(o, why);
}

std::vector<uint8_t> MapFormat::Encode() const { return EncodeStored(*this); }

// On failure the result is empty and `why` is there to carry the reason.
std::optional<MapFormat> MapFormat::Decode(std::span<const uint8_t> bytes, std::string* why) {
  return DecodeStored<MapFormat>(bytes, why);
}

}  // namespace gb
