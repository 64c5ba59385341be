#pragma once
// The map record: four parallel code arrays (one entry per cell, index
// x + sizeX * y, bottom row first) plus the map's properties. One lives on
// every screen that shows a map; the other components find it there.
//
// The fields keep the names and the order of the stored map file.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace gb {

class AppServices;
class MapFormat;

class MapData : public ComponentBase<MapData> {
 public:
  // A fresh record holds the default map (see SetDefault) with number 0.
  MapData();

  int mapID = 0;
  int sizeX = kDefaultSize;
  int sizeY = kDefaultSize;
  std::vector<int> grounds;
  std::vector<int> walls;
  std::vector<int> blocks;
  std::vector<int> tanks;
  // Module on the up, right, down and left side of the k-th turret cell
  // (tank code 4, 5 or 6), turrets taken in ascending cell index.
  std::vector<int> turretInfo1;
  std::vector<int> turretInfo2;
  std::vector<int> turretInfo3;
  std::vector<int> turretInfo4;
  bool campaignmap = false;
  int starsAmount = 0;   // carried only
  bool completed = false;  // carried only; the editor clears it on save
  bool skipped = false;  // carried only
  bool infinitegas = true;
  bool infiniteenergy = true;
  int startinggas = 0;
  int startingenergy = 0;
  int maxgas = 0;      // 0 = no maximum shown
  int maxenergy = 0;   // 0 = no maximum shown
  int victorytype = 2;  // carried only
  std::string mapauthor = "-";
  // [0] English, [1] Brazilian Portuguese.
  std::vector<std::string> MAP_NAME{"-", "-"};
  std::vector<std::string> MAP_HINT{"-", "-"};
  int difficulty = 0;  // 0 to 4; shown as difficulty + 1
  bool mapsolved = false;
  int mapRecordMovement = 0;  // 0 moves with 0 shots = no record
  int mapRecordShoots = 0;
  std::string mapRecordPlayerName;

  static constexpr int kDefaultSize = 10;
  static constexpr int kMaxDifficulty = 4;

  // Fills the record from map file `thismapID` of the campaign or of the
  // custom maps; the default map when there is no readable file.
  void LoadMap(int thismapID, bool iscampaignmap);
  void LoadMap(AppServices& services, int thismapID, bool iscampaignmap);
  // Writes the record to the file named by its own mapID and campaignmap.
  void SaveMap();
  bool SaveMap(AppServices& services) const;

  // The default map: 10 x 10 desert, the player's tank in cell (0, 0), no
  // walls, blocks, other tanks or turrets, unlimited fuel and energy.
  void SetDefault(int thismapID);
  // Copies a file's record in. The format must have passed its read-back
  // check (MapFormat::ReadBackError). Fuel, energy and their maxima below 0
  // read as 0, and the difficulty as 0 to 4.
  void CopyFrom(const MapFormat& file);

  int Index(int x, int y) const { return x + sizeX * y; }
  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX && y < sizeY; }
  int cellCount() const { return sizeX * sizeY; }
  bool operator==(const MapData&) const = default;
};

}  // namespace gb
