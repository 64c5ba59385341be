#include "data/map_data.hpp"

#include "data/codes.hpp"

namespace gb {

MapData::MapData() {
  updates_ = false;
  SetDefault(0);
}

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
  mapauthor = "-";
  MAP_NAME = {"-", "-"};
  MAP_HINT = {"-", "-"};
  difficulty = 0;
  mapsolved = false;
  mapRecordMovement = 0;
  mapRecordShoots = 0;
  mapRecordPlayerName.clear();
}

}  // namespace gb
