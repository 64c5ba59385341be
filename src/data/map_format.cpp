#include "data/map_format.hpp"

#include <algorithm>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "data/stored_format.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "data/save_library.hpp"

namespace gb {

using nrbf::ValueType;

namespace {

std::vector<int32_t> CopyOver(const std::vector<int>& from, std::size_t length, std::size_t over) {
  std::vector<int32_t> out(length, 0);
  std::size_t n = std::min({length, over, from.size()});
  std::copy_n(from.begin(), n, out.begin());
  return out;
}

std::vector<nrbf::NullableString> TwoTexts(const std::vector<std::string>& from) {
  std::vector<nrbf::NullableString> out(2, std::string());
  for (std::size_t k = 0; k < 2 && k < from.size(); ++k) out[k] = from[k];
  return out;
}

}  // namespace

MapFormat::MapFormat(const MapData& map) {
  mapID = map.mapID;
  sizeX = map.sizeX;
  sizeY = map.sizeY;
  const std::size_t cells = map.sizeX > 0 && map.sizeY > 0 ? static_cast<std::size_t>(map.sizeX) * map.sizeY : 0;
  const std::size_t over = map.grounds.size();
  grounds = CopyOver(map.grounds, cells, over);
  walls = CopyOver(map.walls, cells, over);
  blocks = CopyOver(map.blocks, cells, over);
  tanks = CopyOver(map.tanks, cells, over);
  const std::size_t turrets = map.turretInfo1.size();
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

const std::vector<nrbf::MemberShape>& MapFormat::Members() {
  static const std::vector<nrbf::MemberShape> members = {
      {"mapID", ValueType::Int32},           {"sizeX", ValueType::Int32},
      {"sizeY", ValueType::Int32},           {"grounds", ValueType::Int32Array},
      {"walls", ValueType::Int32Array},      {"blocks", ValueType::Int32Array},
      {"tanks", ValueType::Int32Array},      {"turretInfo1", ValueType::Int32Array},
      {"turretInfo2", ValueType::Int32Array}, {"turretInfo3", ValueType::Int32Array},
      {"turretInfo4", ValueType::Int32Array}, {"campaignmap", ValueType::Boolean},
      {"starsAmount", ValueType::Int32},     {"completed", ValueType::Boolean},
      {"skipped", ValueType::Boolean},       {"infinitegas", ValueType::Boolean},
      {"infiniteenergy", ValueType::Boolean}, {"startinggas", ValueType::Int32},
      {"startingenergy", ValueType::Int32},  {"maxgas", ValueType::Int32},
      {"maxenergy", ValueType::Int32},       {"victorytype", ValueType::Int32},
      {"mapauthor", ValueType::String},      {"MAP_NAME", ValueType::StringArray},
      {"MAP_HINT", ValueType::StringArray},  {"difficulty", ValueType::Int32},
      {"mapsolved", ValueType::Boolean},     {"mapRecordMovement", ValueType::Int32},
      {"mapRecordShoots", ValueType::Int32}, {"mapRecordPlayerName", ValueType::String},
  };
  return members;
}

std::string MapFormat::ReadBackError() const {
  if (sizeX < 1 || sizeY < 1 || sizeX > kMaxSize || sizeY > kMaxSize)
    return "the map size " + std::to_string(sizeX) + " x " + std::to_string(sizeY) + " is out of range";
  if (!grounds || !walls || !blocks || !tanks) return "a code array is missing";
  const std::size_t n = grounds->size();
  if (walls->size() != n || blocks->size() != n || tanks->size() != n)
    return "the code arrays differ in length";
  if (n > static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY))
    return "the code arrays are longer than the map";
  const auto turretCells = static_cast<std::size_t>(std::count_if(tanks->begin(), tanks->end(), tank::IsTurret));
  if (!turretInfo1 || turretInfo1->empty()) {
    // The other three do not matter then; they are read as empty.
    if (turretCells != 0) return "the map has turrets but no turret modules";
  } else {
    if (!turretInfo2 || !turretInfo3 || !turretInfo4) return "a turret array is missing";
    const std::size_t m = turretInfo1->size();
    if (turretInfo2->size() != m || turretInfo3->size() != m || turretInfo4->size() != m)
      return "the turret arrays differ in length";
    if (m != turretCells)
      return std::to_string(m) + " turret entries for " + std::to_string(turretCells) + " turret cells";
  }
  if (!MAP_NAME || MAP_NAME->size() < 2) return "MAP_NAME has fewer than two entries";
  if (!MAP_HINT || MAP_HINT->size() < 2) return "MAP_HINT has fewer than two entries";
  return {};
}

nrbf::ClassObject MapFormat::ToObject() const {
  using nrbf::Value;
  nrbf::ClassObject o;
  o.className = kClassName;
  o.libraryName = kSaveLibraryName;
  o.Add("mapID", Value::Int(mapID));
  o.Add("sizeX", Value::Int(sizeX));
  o.Add("sizeY", Value::Int(sizeY));
  o.Add("grounds", Value::Ints(grounds));
  o.Add("walls", Value::Ints(walls));
  o.Add("blocks", Value::Ints(blocks));
  o.Add("tanks", Value::Ints(tanks));
  o.Add("turretInfo1", Value::Ints(turretInfo1));
  o.Add("turretInfo2", Value::Ints(turretInfo2));
  o.Add("turretInfo3", Value::Ints(turretInfo3));
  o.Add("turretInfo4", Value::Ints(turretInfo4));
  o.Add("campaignmap", Value::Bool(campaignmap));
  o.Add("starsAmount", Value::Int(starsAmount));
  o.Add("completed", Value::Bool(completed));
  o.Add("skipped", Value::Bool(skipped));
  o.Add("infinitegas", Value::Bool(infinitegas));
  o.Add("infiniteenergy", Value::Bool(infiniteenergy));
  o.Add("startinggas", Value::Int(startinggas));
  o.Add("startingenergy", Value::Int(startingenergy));
  o.Add("maxgas", Value::Int(maxgas));
  o.Add("maxenergy", Value::Int(maxenergy));
  o.Add("victorytype", Value::Int(victorytype));
  o.Add("mapauthor", Value::Str(mapauthor));
  o.Add("MAP_NAME", Value::Strings(MAP_NAME));
  o.Add("MAP_HINT", Value::Strings(MAP_HINT));
  o.Add("difficulty", Value::Int(difficulty));
  o.Add("mapsolved", Value::Bool(mapsolved));
  o.Add("mapRecordMovement", Value::Int(mapRecordMovement));
  o.Add("mapRecordShoots", Value::Int(mapRecordShoots));
  o.Add("mapRecordPlayerName", Value::Str(mapRecordPlayerName));
  return o;
}

std::optional<MapFormat> MapFormat::FromObject(const nrbf::ClassObject& o, std::string* why) {
  std::string shape = nrbf::CheckShape(o, kClassName, Members());
  if (!shape.empty()) {
    if (why) *why = shape;
    return std::nullopt;
  }
  auto v = [&](const char* name) -> const nrbf::Value& { return *o.Find(name); };
  MapFormat f;
  f.mapID = v("mapID").i;
  f.sizeX = v("sizeX").i;
  f.sizeY = v("sizeY").i;
  f.grounds = v("grounds").ints;
  f.walls = v("walls").ints;
  f.blocks = v("blocks").ints;
  f.tanks = v("tanks").ints;
  f.turretInfo1 = v("turretInfo1").ints;
  f.turretInfo2 = v("turretInfo2").ints;
  f.turretInfo3 = v("turretInfo3").ints;
  f.turretInfo4 = v("turretInfo4").ints;
  f.campaignmap = v("campaignmap").b;
  f.starsAmount = v("starsAmount").i;
  f.completed = v("completed").b;
  f.skipped = v("skipped").b;
  f.infinitegas = v("infinitegas").b;
  f.infiniteenergy = v("infiniteenergy").b;
  f.startinggas = v("startinggas").i;
  f.startingenergy = v("startingenergy").i;
  f.maxgas = v("maxgas").i;
  f.maxenergy = v("maxenergy").i;
  f.victorytype = v("victorytype").i;
  f.mapauthor = v("mapauthor").s;
  f.MAP_NAME = v("MAP_NAME").strings;
  f.MAP_HINT = v("MAP_HINT").strings;
  f.difficulty = v("difficulty").i;
  f.mapsolved = v("mapsolved").b;
  f.mapRecordMovement = v("mapRecordMovement").i;
  f.mapRecordShoots = v("mapRecordShoots").i;
  f.mapRecordPlayerName = v("mapRecordPlayerName").s;
  return f;
}

std::vector<uint8_t> MapFormat::Encode() const { return nrbf::StreamWriter::Write(ToObject()); }

std::optional<MapFormat> MapFormat::Decode(std::span<const uint8_t> bytes, std::string* why) {
  return DecodeStored<MapFormat>(bytes, why);
}

}  // namespace gb
