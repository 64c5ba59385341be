#pragma once
// What the menu shows of each map, read once per visit of the menu: a map
// file is read the first time a button or the preview asks for it, and the
// same summary serves every later question. A file that is missing or
// cannot be read reads as the default map (difficulty 0, "-" as name and
// author, no record).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gb {

class AppServices;
class MapData;

struct MapSummary {
  int difficulty = 0;
  std::vector<std::string> name{"-", "-"};  // English, Portuguese
  std::string author = "-";
  bool solved = false;  // custom maps keep their own solved flag
  int recordMoves = 0, recordShots = 0;
  std::string recordName;
  // The board's codes, one byte per cell, for the preview's picture.
  int sizeX = 0, sizeY = 0;
  std::vector<uint8_t> grounds, walls, blocks, tanks;
  bool operator==(const MapSummary&) const = default;
};

class MapCatalogue {
 public:
  // Reads through `record` (the screen's map record) when not known yet.
  const MapSummary& Get(AppServices& services, MapData& record, int mapID, bool campaign);
  bool Known(int mapID, bool campaign) const { return maps_.count({campaign, mapID}) != 0; }
  // The custom maps are numbered anew after a deletion.
  void ForgetCustomMaps();
  // Files read so far.
  int reads() const { return reads_; }

  bool operator==(const MapCatalogue&) const = default;

 private:
  std::map<std::pair<bool, int>, MapSummary> maps_;
  int reads_ = 0;
};

}  // namespace gb
