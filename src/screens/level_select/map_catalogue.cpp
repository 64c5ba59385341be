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
  m.name.resize(2);
  m.author = record.mapauthor;
  m.solved = record.mapsolved;
  m.recordMoves = record.mapRecordMovement;
  m.recordShots = record.mapRecordShoots;
  m.recordName = record.mapRecordPlayerName;
  return maps_.emplace(std::make_pair(campaign, mapID), std::move(m)).first->second;
}

void MapCatalogue::ForgetCustomMaps() {
  for (auto it = maps_.begin(); it != maps_.end();) it = it->first.first ? std::next(it) : maps_.erase(it);
}

}  // namespace gb
