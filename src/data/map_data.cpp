/*
 * Fills the map record from stored maps and hands it back for storing. LoadMap asks SaveSystem for
 * the file and passes it to CopyFrom, or falls back to SetDefault; both set every stored field, so
 * nothing of the map held before remains. CopyFrom fits the arrays to the map size, limits numbers
 * and cuts long texts, and relies on sizes that MapFormat::ReadBackError has already accepted.
 */
#include "data/map_data.hpp"

#include <algorithm>

#include "data/codes.hpp"
#include "data/map_format.hpp"
#include "data/save_system.hpp"
#include "data/text_limits.hpp"

namespace gb {

MapData::MapData() {
  updates_ = false;
  SetDefault(0);
}

// A field added to the record must be set here and in CopyFrom too, or it keeps the value of the
// map loaded before.
void MapData::SetDefault(int thismapID) {
  mapID = thismapID;
  sizeX = kDefaultSize;
  sizeY = kDefaultSize;
  const std::size_t cells = static_cast<std::size_t>(sizeX * sizeY);
  grounds.assign(cells, ground::kDesert);
  walls.assign(cells, wall::kNone);
  blocks.assign(cells, block::kNone);
  tanks.assign(cells, tank::kNone);
  tanks[0] = tank::kPlayer;
  turretInfo1.clear();
  turretInfo2.clear();
  turretInfo3.clear();
  turretInfo4.clear();
  campaignmap = false;
  starsAmount = 0;
  completed = false;
  skipped = false;
  infinitegas = true;
  infiniteenergy = true;
  startinggas = 0;
  startingenergy = 0;
  maxgas = 0;
  maxenergy = 0;
  victorytype = 2;
  mapauthor.assign(1, '-');  // not = "-": GCC 12 at -O2 warns falsely (-Wrestrict)
  MAP_NAME = {"-", "-"};
  MAP_HINT = {"-", "-"};
  difficulty = 0;
  mapsolved = false;
  mapRecordMovement = 0;
  mapRecordShoots = 0;
  mapRecordPlayerName.clear();
}

}  // namespace gb

namespace gb {

namespace {

// Returns exactly `length` entries: the first min(length, over, from.size()) are copied and the
// rest stay 0. With length 4, from {7, 8, 9} and over 2 the result is 7, 8, 0, 0.
std::vector<int> Fill(std::size_t length, const std::vector<int32_t>& from, std::size_t over) {
  std::vector<int> out(length, 0);
  std::size_t n = std::min({length, over, from.size()});
  std::copy_n(from.begin(), n, out.begin());
  return out;
}

std::string TextOrEmpty(const nrbf::NullableString& s) { return s ? *s : std::string(); }

}  // namespace

void MapData::CopyFrom(const MapFormat& file) {
  mapID = file.mapID;
  sizeX = file.sizeX;
  sizeY = file.sizeY;
  const auto cells = static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY);
  // Stands in for an array the file lacks; static because `arr` returns a reference to it.
  static const std::vector<int32_t> kNone;
  auto arr = [](const MapFormat::Ints& a) -> const std::vector<int32_t>& { return a ? *a : kNone; };
  // The length of `grounds` governs all four arrays. If it holds 90 entries for a 10 x 10 map, the
  // last 10 cells become 0 in each: desert with no wall, block or tank.
  const std::size_t n = arr(file.grounds).size();
  grounds = Fill(cells, arr(file.grounds), n);
  walls = Fill(cells, arr(file.walls), n);
  blocks = Fill(cells, arr(file.blocks), n);
  tanks = Fill(cells, arr(file.tanks), n);
  // In the same way turretInfo1 governs the turret arrays: when it is missing or empty, all four
  // come out empty whatever the others hold.
  const std::size_t m = arr(file.turretInfo1).size();
  auto turret = [&](const MapFormat::Ints& a) { return m ? Fill(arr(a).size(), arr(a), m) : std::vector<int>(); };
  turretInfo1 = turret(file.turretInfo1);
  turretInfo2 = turret(file.turretInfo2);
  turretInfo3 = turret(file.turretInfo3);
  turretInfo4 = turret(file.turretInfo4);
  campaignmap = file.campaignmap;
  starsAmount = file.starsAmount;
  completed = file.completed;
  skipped = file.skipped;
  infinitegas = file.infinitegas;
  infiniteenergy = file.infiniteenergy;
  // A map made elsewhere may hold any number; the rules know none below 0
  // for fuel and energy and no difficulty outside 0 to 4 (docs/map-format.md).
  startinggas = std::max(file.startinggas, 0);
  startingenergy = std::max(file.startingenergy, 0);
  maxgas = std::max(file.maxgas, 0);
  maxenergy = std::max(file.maxenergy, 0);
  victorytype = file.victorytype;
  // Texts longer than the editor allows are cut where a file brings them in.
  mapauthor = LimitMapText(TextOrEmpty(file.mapauthor), kMapAuthorLimit);
  // Both languages start out empty, so a null or absent entry reads as empty text; entries past
  // the second are dropped.
  MAP_NAME.assign(2, std::string());
  MAP_HINT.assign(2, std::string());
  for (std::size_t k = 0; k < 2; ++k) {
    if (file.MAP_NAME && k < file.MAP_NAME->size())
      MAP_NAME[k] = LimitMapText(TextOrEmpty((*file.MAP_NAME)[k]), kMapNameLimit);
    if (file.MAP_HINT && k < file.MAP_HINT->size())
      MAP_HINT[k] = LimitMapText(TextOrEmpty((*file.MAP_HINT)[k]), kMapHintLimit);
  }
  difficulty = std::clamp(file.difficulty, 0, kMaxDifficulty);
  mapsolved = file.mapsolved;
  mapRecordMovement = file.mapRecordMovement;
  mapRecordShoots = file.mapRecordShoots;
  mapRecordPlayerName = TextOrEmpty(file.mapRecordPlayerName);
}

void MapData::LoadMap(int thismapID, bool iscampaignmap) { LoadMap(services(), thismapID, iscampaignmap); }

void MapData::LoadMap(AppServices& services, int thismapID, bool iscampaignmap) {
  if (auto file = SaveSystem::LoadMapData(services, thismapID, iscampaignmap)) {
    CopyFrom(*file);
  } else {
    // The default map still takes the number that was asked for.
    SetDefault(thismapID);
  }
}

void MapData::SaveMap() { SaveMap(services()); }

bool MapData::SaveMap(AppServices& services) const { return SaveSystem::SaveMapData(services, *this); }

}  // namespace gb
