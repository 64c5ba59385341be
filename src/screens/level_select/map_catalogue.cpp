/*
 * Serves map summaries from a cache keyed by campaign flag and map number. A miss loads the map
 * into the caller's record, overwriting it, and copies out what the menu needs. References stay
 * good until ForgetCustomMaps erases their entry.
 */
#include "screens/level_select/map_catalogue.hpp"

#include "data/map_data.hpp"

namespace gb {

const MapSummary& MapCatalogue::Get(AppServices& services, MapData& record, int mapID, bool campaign) {
  auto it = maps_.find({campaign, mapID});
  if (it != maps_.end()) return it->second;
  record.LoadMap(services, mapID, campaign);
  ++reads_;
  MapSummary m;
  m.difficulty = record.difficulty;
  m.name = record.MAP_NAME;
  // Callers index the name by language, so both slots must exist; a missing one becomes an empty
  // string.
  m.name.resize(2);
  m.author = record.mapauthor;
  m.solved = record.mapsolved;
  m.recordMoves = record.mapRecordMovement;
  m.recordShots = record.mapRecordShoots;
  m.recordName = record.mapRecordPlayerName;
  m.sizeX = record.sizeX;
  m.sizeY = record.sizeY;
  auto bytes = [](const std::vector<int>& codes) {
    std::vector<uint8_t> out(codes.size());
    // A code outside 0 to 255 becomes 0 rather than wrapping: 300 would otherwise be stored as 44.
    for (std::size_t i = 0; i < codes.size(); ++i) out[i] = static_cast<uint8_t>(codes[i] < 0 || codes[i] > 255 ? 0 : codes[i]);
    return out;
  };
  m.grounds = bytes(record.grounds);
  m.walls = bytes(record.walls);
  m.blocks = bytes(record.blocks);
  m.tanks = bytes(record.tanks);
  return maps_.emplace(std::make_pair(campaign, mapID), std::move(m)).first->second;
}

void MapCatalogue::ForgetCustomMaps() {
  for (auto it = maps_.begin(); it != maps_.end();) it = it->first.first ? std::next(it) : maps_.erase(it);
}

}  // namespace gb
