/*
 * Builds the playable board from a map record, keeps its animated tiles moving and carries out the
 * changes that moves and shots ask for. Start loads the map, SetUpBoard lays the tiles and creates
 * the objects, and FillPanel shows the level's facts. From then on, requests such as BreakWall and
 * QueueExplosion just add to queues and raise `queuedAction`; the next Update has
 * ApplyQueuedActions work through them in a fixed order and decide whether input stays locked. The
 * codes in `mapdata`, the tiles in `tilemaps` and the cell lists in `cells` describe the same
 * terrain, so a change to one usually needs the others to follow.
 */
#include "board/map_player.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "board/board_explosions.hpp"
#include "data/campaign_data.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/tile_set.hpp"
#include "engine/camera.hpp"
#include "engine/check.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_controller.hpp"
#include "outcome/outcome_rules.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {

// An index outside the family gives 0, the empty tile, so a short or missing tile family leaves a
// cell blank instead of reading past the vector.
TileId Pick(const std::vector<TileId>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// Erases every copy of the cell. A cell can be listed more than once, because GetGroundTile
// appends it at each call for an animated ground.
void RemoveAll(std::vector<Vec3i>& v, Vec3i c) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); }

// Erases the first copy at most and tells whether there was one, which lets a caller try a second
// list when the first did not hold the cell.
bool RemoveOne(std::vector<Vec3i>& v, Vec3i c) {
  auto it = std::find(v.begin(), v.end(), c);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

// Tells whether a shown wall tile belongs to an animated set. The empty tile is refused first, so
// a cell without a wall cannot match a set that happens to hold a 0.
bool IsFrameOf(TileId tile, const std::vector<TileId>& frames) {
  if (tile == 0) return false;
  // Frames 0 to 4 of an animated wall set.
  const std::size_t n = std::min<std::size_t>(frames.size(), 5);
  return std::find(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(n), tile) !=
         frames.begin() + static_cast<std::ptrdiff_t>(n);
}

// Shore variant by liquid neighbours, indexed by left | below << 1 | above << 2 | right << 3.
constexpr int kShoreVariant[16] = {12, 9, 10, 3, 8, 0, 14, 4, 11, 15, 2, 7, 1, 5, 6, 13};

}  // namespace

MapPlayer::MapPlayer() { levelToSkip = -1; }

// Without a tile set this hands out one shared empty set, so callers need no null test: Pick then
// finds nothing in any family and returns 0.
const TileSet& MapPlayer::Tiles() const {
  static const TileSet kNone;
  return tiles ? *tiles : kNone;
}

// An unknown language falls back to 0, English. The result may exceed the number of texts a map
// has, so FillPanel checks it before using it as an index.
int MapPlayer::LanguageIndex(const std::string& language) {
  static const std::map<std::string, int> kLanguages = {{"English", 0}, {"Português", 1}, {"Español", 2}};
  auto it = kLanguages.find(language);
  return it == kLanguages.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------
// Set-up

void MapPlayer::Start() {
  mapdata = FindObjectOfType<MapData>();
  gameFlow = FindObjectOfType<GameFlow>();
  campaigndata = FindObjectOfType<CampaignData>();
  // The campaign has to be loaded before FillPanel, which reads its records, player names and
  // completed levels.
  if (campaigndata) campaigndata->LoadCampaign(services());
  Data& data = Data::Instance();

  // A size below 0.5, such as a 0 that was never set, becomes 1 and is written back to the shared
  // data.
  if (data.buttonsize < 0.5f) data.buttonsize = 1;
  if (panel.view) panel.view->ShowControls(data.buttonsize);

  // SetUpBoard and FillPanel use `mapdata` without testing it again, so neither may run when there
  // is no map record.
  if (!GB_CHECK(mapdata, "the level player's board stands beside a map record")) return;
  if (isDevMode) {
    mapdata->LoadMap(services(), forcedMapID, forcedCampaignMap);
    // The forced map is written back to the shared data, with the other id at 0, because FillPanel
    // takes the record, the map number and the completed state from these ids.
    data.loadedCampaignMapID = forcedCampaignMap ? forcedMapID : 0;
    data.loadedCustomMapID = forcedCampaignMap ? 0 : forcedMapID;
  } else if (data.loadedCampaignMapID >= 1) {
    // A campaign id of 1 or more wins over a custom id; the custom map is loaded only when the
    // campaign id is 0 or less.
    mapdata->LoadMap(services(), data.loadedCampaignMapID, true);
  } else {
    mapdata->LoadMap(services(), data.loadedCustomMapID, false);
  }
  SetUpBoard();
  FillPanel();
}

// Draws the border, then goes through the map row by row, placing ground, wall, block and tank of
// each cell. The order matters for turrets, which take their modules by their place in this scan.
void MapPlayer::SetUpBoard() {
  const int sx = mapdata->sizeX, sy = mapdata->sizeY;
  // Border tiles run counter-clockwise from the corner at (0, 0): even entries 0, 2, 4 and 6 are
  // the corners, odd entries 1, 3, 5 and 7 the bottom, right, top and left edges.
  const std::vector<TileId>& mapBorder = Tiles().mapBorder;
  if (TileLayer* border = tilemaps[2]) {
    border->SetTile({0, 0}, Pick(mapBorder, 0));
    for (int x = 1; x <= sx - 2; ++x) {
      border->SetTile({x, 0}, Pick(mapBorder, 1));
      border->SetTile({x, sy - 1}, Pick(mapBorder, 5));
    }
    border->SetTile({sx - 1, 0}, Pick(mapBorder, 2));
    for (int y = 1; y <= sy - 2; ++y) {
      border->SetTile({sx - 1, y}, Pick(mapBorder, 3));
      border->SetTile({0, y}, Pick(mapBorder, 7));
    }
    border->SetTile({sx - 1, sy - 1}, Pick(mapBorder, 4));
    border->SetTile({0, sy - 1}, Pick(mapBorder, 6));
  }
  AdjustCamera();

  // Number of turrets met so far, used as the index into the four turretInfo lists.
  int turret = 0;
  GameObject* board = gameObject();
  for (int y = 0; y < sy; ++y) {
    for (int x = 0; x < sx; ++x) {
      // Cells are stored row by row: on a map 10 wide, cell (3, 2) has index 3 + 10 * 2 = 23.
      const int i = x + sx * y;
      const std::size_t ui = static_cast<std::size_t>(i);
      const int g = mapdata->grounds[ui];
      // Besides choosing the tile, this call enters water, lava, conveyors and bridges over liquid
      // into their animation lists. Tunnels are not among them, which is why they are recorded
      // separately below.
      if (tilemaps[0]) tilemaps[0]->SetTile({x, y}, GetGroundTile(g, x, y));
      if (ground::IsTunnel(g)) {
        // The index list and the cell list of a tunnel kind are filled together, so the same
        // position in both means the same tunnel.
        cells.Edit().TunnelIndexes(g).push_back(i);
        cells.Edit().TunnelCells(g).push_back({x, y, 0});
      }
      if (mapdata->walls[ui] > 0 && tilemaps[1]) tilemaps[1]->SetTile({x, y}, GetWallTile(mapdata->walls[ui], x, y));
      const Vec3 at{static_cast<float>(x), static_cast<float>(y), 0};
      const int b = mapdata->blocks[ui];
      // The block code is itself the index into the templates. Code 0 means no block, and a code
      // without a template creates nothing.
      if (b > 0 && static_cast<std::size_t>(b) < blockTemplates.size() && blockTemplates[static_cast<std::size_t>(b)])
        Instantiate(blockTemplates[static_cast<std::size_t>(b)], at, 0, board);
      const int t = mapdata->tanks[ui];
      if (t >= 1 && static_cast<std::size_t>(t) < tankTemplates.size() && tankTemplates[static_cast<std::size_t>(t)]) {
        GameObject* o = Instantiate(tankTemplates[static_cast<std::size_t>(t)], at, 0, board);
        switch (t) {
          case tank::kPlayerBot:
            // The bot variant sets its flag and then falls through, because it is the player's
            // tank as well and must end up in `playerTank`.
            playerIsBot = true;
            [[fallthrough]];
          case tank::kPlayer:
            playerTank = o->GetComponent<TankController>();
            break;
          case tank::kEnemyTank:
          case tank::kEnemyBot:
            ++enemies;
            break;
          case tank::kBeacon:
          case tank::kBeaconOther:
            ++beacons;
            break;
          case tank::kPlayerBeacon:
            hasPlayerBeacon = true;
            break;
          case tank::kNeutralTurret:
          case tank::kEnemyTurret:
          case tank::kFriendlyTurret:
            if (auto* ts = o->GetComponent<TurretModuleSet>()) {
              auto entry = [&](const std::vector<int>& v) {
                // A turret beyond the end of a list gets 0 for that module, so a map may carry
                // shorter turret lists than it has turrets.
                return static_cast<std::size_t>(turret) < v.size() ? static_cast<float>(v[static_cast<std::size_t>(turret)]) : 0.f;
              };
              ts->modulesInfo = {entry(mapdata->turretInfo1), entry(mapdata->turretInfo2),
                                 entry(mapdata->turretInfo3), entry(mapdata->turretInfo4)};
            }
            ++turret;
            break;
          default:
            break;
        }
      }
    }
  }
  // Uses the counts gathered by the loop, so it has to come before they go back to zero. The flag
  // is kept for the goal tests in UpdateUI.
  if (beacons == 0 && enemies == 0 && hasPlayerBeacon) onlyPlayerBeacon = true;
  // The objects count themselves when they start.
  beacons = 0;
  enemies = 0;
}

// Shows the starting resources, then gathers name, records, heading and hint into one LevelFacts
// and hands it to the panel view in a single call.
void MapPlayer::FillPanel() {
  Data& data = Data::Instance();
  UpdateUI(PanelCounter::Energy, mapdata->startingenergy);
  UpdateUI(PanelCounter::Gas, mapdata->startinggas);

  if (data.loadedlanguage.empty()) data.loadedlanguage = "English";
  int lang = LanguageIndex(data.loadedlanguage);
  // Map texts exist in English and Portuguese only.
  auto text = [&](const std::vector<std::string>& v, int index) -> std::string {
    // A language without its own text gets the first one: Spanish is index 2, so a list of two
    // texts yields entry 0. An empty list yields an empty string.
    if (index >= 0 && static_cast<std::size_t>(index) < v.size()) return v[static_cast<std::size_t>(index)];
    return v.empty() ? std::string() : v[0];
  };
  LevelFacts level;
  level.mapName = text(mapdata->MAP_NAME, lang);
  level.author = mapdata->mapauthor;
  level.difficulty = mapdata->difficulty;
  const int id = data.loadedCampaignMapID;
  // An id beyond the record list reads as 0, the same value as a level without a record.
  auto at = [](const auto& v, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < v.size() ? v[static_cast<std::size_t>(index)] : 0;
  };
  if (mapdata->campaignmap && campaigndata) {
    // Campaign records are kept per level in the campaign data and looked up by id, while a custom
    // map carries its own record in the map itself.
    rmoves = at(campaigndata->mapMovementRecords, id);
    rshots = at(campaigndata->mapShotsRecords, id);
  } else {
    rmoves = mapdata->mapRecordMovement;
    rshots = mapdata->mapRecordShoots;
  }
  level.bestMoves = rmoves;
  level.bestShots = rshots;
  // Both values must be 0 for a level to count as having no record; 0 moves with 3 shots is still
  // a record.
  if (rmoves == 0 && rshots == 0) noRecord = true;
  level.noRecord = noRecord;
  if (mapdata->campaignmap && campaigndata) {
    const auto& names = campaigndata->mapRecordsPlayerNames;
    if (id >= 0 && static_cast<std::size_t>(id) < names.size())
      level.bestName = names[static_cast<std::size_t>(id)].value_or(std::string());
  } else {
    level.bestName = mapdata->mapRecordPlayerName;
  }
  // A map played from its file (--map, or a test play of the editor on a
  // file) sits in a slot of a folder of its own, a number nobody knows: the
  // heading names the map instead, in the other language or by its file's
  // name when it has none.
  const std::string& file = !data.playedFile.empty() ? data.playedFile : data.editor.file;
  if (isDevMode) {
    level.mapNumber = std::to_string(forcedMapID);
  } else if (!file.empty()) {
    // A name that is empty or made up of spaces and dashes alone counts as missing.
    auto unnamed = [](const std::string& n) { return n.find_first_not_of(" -") == std::string::npos; };
    // Tries the other language before the file name: Portuguese when English was asked for,
    // English otherwise.
    if (unnamed(level.mapName)) level.mapName = text(mapdata->MAP_NAME, lang == 0 ? 1 : 0);
    if (unnamed(level.mapName)) {
      // Cuts off the folders. Without a separator find_last_of returns npos, and npos + 1 wraps to
      // 0, so the whole string is kept.
      const std::string base = file.substr(file.find_last_of("/\\") + 1);
      // Drops the last extension: "maps/cave.2.map" becomes "cave.2". Without a dot the minimum
      // picks the full length, and a name such as ".map", which would end up empty, is shown whole
      // by the next line.
      level.mapName = base.substr(0, std::min(base.find_last_of('.'), base.size()));
      if (level.mapName.empty()) level.mapName = base;
    }
  } else if (mapdata->campaignmap) {
    level.mapNumber = std::to_string(id);
  } else {
    // The prefix tells custom maps from campaign maps in the heading: custom map 12 shows as
    // "c12", campaign map 12 as "12".
    level.mapNumber = "c" + std::to_string(data.loadedCustomMapID);
  }
  // The hint of a custom map is taken from the first entry whatever the language.
  level.hint = mapdata->campaignmap ? text(mapdata->MAP_HINT, lang) : text(mapdata->MAP_HINT, 0);
  // An id outside the list of completed levels counts as not completed, so skipping is still
  // offered for such a campaign level.
  bool completed = campaigndata && id >= 0 && static_cast<std::size_t>(id) < campaigndata->completedLevels.size() &&
                   campaigndata->completedLevels[static_cast<std::size_t>(id)];
  level.skipOffered = mapdata->campaignmap && !completed;
  if (panel.view) panel.view->ShowLevel(level);
}

namespace {

// One switch for the const and the changing lookups.
template <class Cells>
auto& TunnelCellsOf(Cells& c, int g) {
  // Codes not named here end up in the dark rock list through the default, so callers test
  // ground::IsTunnel before they add anything.
  switch (g) {
    case ground::kDesertTunnel: return c.desertTunnels;
    case ground::kGrassTunnel: return c.grassTunnels;
    case ground::kMetalTunnel: return c.metalTunnels;
    case ground::kRockTunnel: return c.rockTunnels;
    case ground::kSnowTunnel: return c.snowTunnels;
    case ground::kWhiteIceTunnel: return c.whiteIceTunnels;
    case ground::kBlueIceTunnel: return c.blueIceTunnels;
    default: return c.darkRockTunnels;
  }
}

// Must name the same tunnel kinds as TunnelCellsOf, or the cell list and the index list of a kind
// would no longer match.
template <class Cells>
auto& TunnelIndexesOf(Cells& c, int g) {
  switch (g) {
    case ground::kDesertTunnel: return c.desertTunnelsIndex;
    case ground::kGrassTunnel: return c.grassTunnelsIndex;
    case ground::kMetalTunnel: return c.metalTunnelsIndex;
    case ground::kRockTunnel: return c.rockTunnelsIndex;
    case ground::kSnowTunnel: return c.snowTunnelsIndex;
    case ground::kWhiteIceTunnel: return c.whiteIceTunnelsIndex;
    case ground::kBlueIceTunnel: return c.blueIceTunnelsIndex;
    default: return c.darkRockTunnelsIndex;
  }
}

}  // namespace

std::vector<Vec3i>& BoardCells::TunnelCells(int g) { return TunnelCellsOf(*this, g); }
const std::vector<Vec3i>& BoardCells::TunnelCells(int g) const { return TunnelCellsOf(*this, g); }
std::vector<int>& BoardCells::TunnelIndexes(int g) { return TunnelIndexesOf(*this, g); }
const std::vector<int>& BoardCells::TunnelIndexes(int g) const { return TunnelIndexesOf(*this, g); }

// The animation and tunnel lists as level set-up makes them, from the
// restored codes and wall tiles.
void MapPlayer::RebuildTerrainLists() {
  // The scan below appends, so each list it fills has to be emptied first; otherwise a rebuild
  // would double the entries.
  BoardCells& c = cells.Edit();
  for (auto* list : {&c.waterMap, &c.bridgeWaterMap, &c.lavaMap, &c.bridgeLavaMap, &c.turboUpMap, &c.turboRightMap,
                     &c.turboDownMap, &c.turboLeftMap, &c.animatedMetalMap, &c.animatedMetalMap2, &c.animatedRustyMap,
                     &c.animatedRustyMap2, &c.desertTunnels, &c.grassTunnels, &c.metalTunnels, &c.rockTunnels, &c.snowTunnels,
                     &c.whiteIceTunnels, &c.blueIceTunnels, &c.darkRockTunnels})
    list->clear();
  for (auto* list : {&c.desertTunnelsIndex, &c.grassTunnelsIndex, &c.metalTunnelsIndex, &c.rockTunnelsIndex,
                     &c.snowTunnelsIndex, &c.whiteIceTunnelsIndex, &c.blueIceTunnelsIndex, &c.darkRockTunnelsIndex})
    list->clear();
  if (!GB_CHECK(mapdata, "only a board set up on a map is undone")) return;
  const TileSet& t = Tiles();
  // Same row-by-row order as in SetUpBoard, so the tunnels are listed in the same order as at
  // set-up.
  for (int y = 0; y < mapdata->sizeY; ++y) {
    for (int x = 0; x < mapdata->sizeX; ++x) {
      const int i = mapdata->Index(x, y);
      const Vec3i cell{x, y, 0};
      const int g = mapdata->grounds[static_cast<std::size_t>(i)];
      switch (g) {
        case ground::kWater: c.waterMap.push_back(cell); break;
        case ground::kLava: c.lavaMap.push_back(cell); break;
        case ground::kConveyorRight: c.turboRightMap.push_back(cell); break;
        case ground::kConveyorUp: c.turboUpMap.push_back(cell); break;
        case ground::kConveyorLeft: c.turboLeftMap.push_back(cell); break;
        case ground::kConveyorDown: c.turboDownMap.push_back(cell); break;
        case ground::kBridgeOverWater: c.bridgeWaterMap.push_back(cell); break;
        case ground::kBridgeOverLava: c.bridgeLavaMap.push_back(cell); break;
        default:
          if (ground::IsTunnel(g)) {
            c.TunnelCells(g).push_back(cell);
            c.TunnelIndexes(g).push_back(i);
          }
          break;
      }
      if (!tilemaps[1]) continue;
      // Animated walls are recognised by the tile on the layer, not by the map code: the code says
      // metal or rusty, while the animated look was drawn at random in GetWallTile and is stored
      // nowhere in the map.
      const TileId w = tilemaps[1]->GetTile({x, y});
      if (IsFrameOf(w, t.metalAnimated))
        c.animatedMetalMap.push_back(cell);
      else if (IsFrameOf(w, t.metalAnimated2))
        c.animatedMetalMap2.push_back(cell);
      else if (IsFrameOf(w, t.rustyAnimated))
        c.animatedRustyMap.push_back(cell);
      else if (IsFrameOf(w, t.rustyAnimated2))
        c.animatedRustyMap2.push_back(cell);
    }
  }
}

// Chooses the shore variant of a ground cell from its four direct neighbours; diagonals do not
// count, and cells outside the map count as dry.
int MapPlayer::GetTileIndex(int x, int y) const {
  auto liquid = [&](int cx, int cy) {
    return mapdata->InBounds(cx, cy) && ground::IsLiquid(mapdata->grounds[static_cast<std::size_t>(mapdata->Index(cx, cy))]);
  };
  // Liquid to the left and above gives 1 | 4 = 5, and kShoreVariant[5] is variant 0. With no
  // liquid around, mask 0 gives variant 12.
  int mask = (liquid(x - 1, y) ? 1 : 0) | (liquid(x, y - 1) ? 2 : 0) | (liquid(x, y + 1) ? 4 : 0) |
             (liquid(x + 1, y) ? 8 : 0);
  return kShoreVariant[mask];
}

// Not a pure lookup: animated grounds are appended to their cell list at each call, and cracked
// ice draws a random number. Calling it again for the same cell therefore adds a second entry or
// may change the look.
TileId MapPlayer::GetGroundTile(int tileIndex, int x, int y) {
  const Vec3i cell{x, y, 0};
  const TileSet& t = Tiles();
  auto shore = [&](const std::vector<TileId>& family) { return Pick(family, GetTileIndex(x, y)); };
  Random& rnd = services().random();
  switch (tileIndex) {
    case ground::kDesert: return shore(t.groundDesert);
    case ground::kGrass: return shore(t.groundGrass);
    case ground::kMetalFloor: return shore(t.groundMetal);
    case ground::kRock: return shore(t.groundRock);
    case ground::kSnow: return shore(t.groundSnow);
    case ground::kWhiteIce: return shore(t.groundWhiteIce);
    case ground::kBlueIce: return shore(t.groundBlueIce);
    case ground::kDarkGround: return shore(t.groundDark);
    case ground::kWhiteCrackedIce: {
      const std::vector<TileId>* f[4] = {&t.groundWhiteCrackedIce1, &t.groundWhiteCrackedIce2, &t.groundWhiteCrackedIce3,
                                         &t.groundWhiteCrackedIce4};
      // The upper bound is exclusive, so this draws 0 to 3, one of the four crack patterns; the
      // shore variant is then taken within that pattern.
      return shore(*f[rnd.Range(0, 4)]);
    }
    case ground::kBlueCrackedIce: {
      const std::vector<TileId>* f[4] = {&t.groundBlueCrackedIce1, &t.groundBlueCrackedIce2, &t.groundBlueCrackedIce3,
                                         &t.groundBlueCrackedIce4};
      return shore(*f[rnd.Range(0, 4)]);
    }
    // An animated cell starts on frame 0 and falls into step with the others of its kind at the
    // next StepAnimation.
    case ground::kWater: cells.Edit().waterMap.push_back(cell); return Pick(t.groundWater, 0);
    case ground::kLava: cells.Edit().lavaMap.push_back(cell); return Pick(t.groundLava, 0);
    case ground::kConveyorRight: cells.Edit().turboRightMap.push_back(cell); return Pick(t.turboRight, 0);
    case ground::kConveyorUp: cells.Edit().turboUpMap.push_back(cell); return Pick(t.turboUp, 0);
    case ground::kConveyorLeft: cells.Edit().turboLeftMap.push_back(cell); return Pick(t.turboLeft, 0);
    case ground::kConveyorDown: cells.Edit().turboDownMap.push_back(cell); return Pick(t.turboDown, 0);
    case ground::kBridgeOverWater: cells.Edit().bridgeWaterMap.push_back(cell); return Pick(t.bridgeWater, 0);
    case ground::kBridgeOverLava: cells.Edit().bridgeLavaMap.push_back(cell); return Pick(t.bridgeLava, 0);
    // Tunnels have a single tile without shore variants and are not listed here; SetUpBoard and
    // RebuildTerrainLists record them.
    case ground::kDesertTunnel: return Pick(t.groundTunnels, 0);
    case ground::kGrassTunnel: return Pick(t.groundTunnels, 1);
    case ground::kWhiteIceTunnel: return Pick(t.groundTunnels, 2);
    case ground::kMetalTunnel: return Pick(t.groundTunnels, 3);
    case ground::kRockTunnel: return Pick(t.groundTunnels, 4);
    case ground::kDarkRockTunnel: return Pick(t.groundTunnels, 5);
    case ground::kSnowTunnel: return Pick(t.groundTunnels, 6);
    case ground::kBlueIceTunnel: return Pick(t.groundTunnels, 7);
    case ground::kLightBlockBridge: return Pick(t.blockBridge, 0);
    case ground::kHeavyBlockBridge: return Pick(t.blockBridge, 1);
    default: return 0;
  }
}

// Plain metal, rusty, damaged and frozen walls get a random look, so asking twice may give
// different tiles. The other codes, mirrors included, have one fixed tile, which lets a mirror be
// redrawn from its code alone.
TileId MapPlayer::GetWallTile(int tileIndex, int x, int y) {
  const Vec3i cell{x, y, 0};
  const TileSet& t = Tiles();
  Random& rnd = services().random();
  auto random = [&](const std::vector<TileId>& f) { return rnd.Range(0, static_cast<int>(f.size())); };
  switch (tileIndex) {
    case wall::kMetal: {
      int v = random(t.metal);
      // Looks 7 and 8 of the metal family are the animated ones. Such a cell must join its list,
      // or StepAnimation would leave it standing still.
      if (v == 7) cells.Edit().animatedMetalMap.push_back(cell);
      if (v == 8) cells.Edit().animatedMetalMap2.push_back(cell);
      return Pick(t.metal, v);
    }
    case wall::kRusty: {
      int v = random(t.rusty);
      // In the rusty family the animated looks are 6 and 7, one lower than for metal.
      if (v == 6) cells.Edit().animatedRustyMap.push_back(cell);
      if (v == 7) cells.Edit().animatedRustyMap2.push_back(cell);
      return Pick(t.rusty, v);
    }
    // Draws 1 to 4; entry 0 of the family is the undamaged wall.
    case wall::kDamagedReinforced: return Pick(t.reinforcedMetal, rnd.Range(1, 5));
    case wall::kFrozenMetal: return Pick(t.frozenMetal, random(t.frozenMetal));
    case wall::kNotchedHorizontal: return Pick(t.notchedMetal, 0);
    case wall::kNotchedVertical: return Pick(t.notchedMetal, 1);
    case wall::kNotchedOpen: return Pick(t.notchedMetal, 2);
    case wall::kBreakableNotchedHorizontal: return Pick(t.notchedMetal, 3);
    case wall::kBreakableNotchedVertical: return Pick(t.notchedMetal, 4);
    case wall::kMetalMirror2: return Pick(t.metalMirrors, 2);
    case wall::kMetalMirror3: return Pick(t.metalMirrors, 3);
    case wall::kMetalMirror0: return Pick(t.metalMirrors, 0);
    case wall::kMetalMirror1: return Pick(t.metalMirrors, 1);
    case wall::kRustyMirror2: return Pick(t.rustyMirrors, 2);
    case wall::kRustyMirror3: return Pick(t.rustyMirrors, 3);
    case wall::kRustyMirror0: return Pick(t.rustyMirrors, 0);
    case wall::kRustyMirror1: return Pick(t.rustyMirrors, 1);
    case wall::kReinforced: return Pick(t.reinforcedMetal, 0);
    case wall::kSpecial: return Pick(t.specialWalls, 0);
    case wall::kGate: return Pick(t.specialWalls, 1);
    case wall::kSpecialSecond: return Pick(t.specialWalls, 2);
    case wall::kRotatingMirror2: return Pick(t.rotatingMirrors, 2);
    case wall::kRotatingMirror3: return Pick(t.rotatingMirrors, 3);
    case wall::kRotatingMirror0: return Pick(t.rotatingMirrors, 0);
    case wall::kRotatingMirror1: return Pick(t.rotatingMirrors, 1);
    case wall::kBreakableIce: return Pick(t.breakableWalls, 2);
    case wall::kBreakablePlain: return Pick(t.breakableWalls, 0);
    case wall::kBreakableIceSecond: return Pick(t.breakableWalls, 1);
    default: return 0;
  }
}

// Centres the camera on the board and sizes the view as 0.3 plus a share of the board's height or
// width, chosen by the shapes of board and screen. A 20 x 10 board on a 16:9 screen has a = 2 and
// r = 1.78, so the width counts: 0.3 + 0.5 * 20 = 10.3.
void MapPlayer::AdjustCamera() {
  if (!GB_CHECK(mapdata, "the camera frames a board set up on a map")) return;
  const float sx = static_cast<float>(mapdata->sizeX), sy = static_cast<float>(mapdata->sizeY);
  const Vec2 screen = engine().screenSize();
  const float a = sx / sy;
  // Before the screen has a height, 16:9 is assumed, which avoids a division by zero.
  const float r = screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
  float c = 0.5f;
  float basis = sy;
  // A board no wider than it is high is measured by its height: 10 x 10 on a 16:9 screen gives 0.3
  // + 0.5 * 10 = 5.3.
  if (a <= 1) {
    if (r >= 1.71f)
      c = 0.5f;
    else if (r >= 1.68f)
      c = a >= 0.9f ? 0.55f : 0.5f;
    else
      c = a >= 0.85f ? 0.61875f : 0.5f;
  } else if (r >= 1.99f) {
    // On very wide screens the width takes over only when the board is clearly wider than high. A
    // 15 x 10 board gives 0.3 + 0.4125 * 15 = 6.4875; at 11 x 10 the height and 0.5 from above
    // stay in force.
    if (a > 1.2f) c = 0.4125f, basis = sx;
  } else if (r >= 1.89f) {
    if (a > 1.1f) c = 0.45f, basis = sx;
  } else {
    basis = sx;
    c = r >= 1.76f ? 0.5f : r >= 1.69f ? 0.55f : 0.625f;
  }
  if (!maincamera) return;
  // Cells are centred on whole coordinates, so the middle of the board lies half a cell below half
  // its size: for 20 columns at x = 9.5.
  maincamera->gameObject()->SetPosition({sx * 0.5f - 0.5f, sy * 0.5f - 0.5f, -10});
  maincamera->orthographicSize = 0.3f + c * basis;
}

// ---------------------------------------------------------------------------
// Frame loop

void MapPlayer::Update() {
  if (input().GetKeyDown(Key::Escape)) Pause();
  if (recheckBridge && mapdata) {
    // The cells to drop are collected first, because erasing from waterMap while looping over it
    // would invalidate the loop.
    std::vector<Vec3i> gone;
    for (const Vec3i& c : cells->waterMap)
      if (mapdata->grounds[static_cast<std::size_t>(mapdata->Index(c.x, c.y))] != ground::kWater) gone.push_back(c);
    for (const Vec3i& c : gone) RemoveAll(cells.Edit().waterMap, c);
    recheckBridge = false;
  }
  // Runs before the animation, so cells that an action adds or removes are already right when this
  // frame's tiles are written.
  if (queuedAction) ApplyQueuedActions();
  // Counter, period and the row of kKinds in StepAnimation share the index k, so the three must
  // keep the same order.
  for (int k = 0; k < 12; ++k)
    if (++frameCounter[static_cast<std::size_t>(k)] >= kAnimationPeriod[static_cast<std::size_t>(k)]) StepAnimation(k);
}

// Moves one kind of animation on by a frame and writes it to all its cells. The frame number
// belongs to the kind, not to the cell, which keeps its cells in step.
void MapPlayer::StepAnimation(int kind) {
  // Per kind: its cells, its frames, its layer and the first and last
  // frame it cycles through (a table of its own, not built at every call:
  // this runs several times a frame).
  struct Kind {
    // Pointers to members let one constant table serve whichever board and tile set are in use.
    std::vector<Vec3i> BoardCells::*cells;
    std::vector<TileId> TileSet::*tiles;
    int layer, first, last;
  };
  static constexpr Kind kKinds[12] = {
      {&BoardCells::waterMap, &TileSet::groundWater, 0, 0, 9},
      {&BoardCells::bridgeWaterMap, &TileSet::bridgeWater, 0, 0, 9},
      {&BoardCells::lavaMap, &TileSet::groundLava, 0, 0, 3},
      {&BoardCells::bridgeLavaMap, &TileSet::bridgeLava, 0, 0, 3},
      {&BoardCells::turboUpMap, &TileSet::turboUp, 0, 0, 9},
      {&BoardCells::turboRightMap, &TileSet::turboRight, 0, 0, 9},
      {&BoardCells::turboDownMap, &TileSet::turboDown, 0, 0, 9},
      {&BoardCells::turboLeftMap, &TileSet::turboLeft, 0, 0, 9},
      {&BoardCells::animatedMetalMap, &TileSet::metalAnimated, 1, 1, 4},
      {&BoardCells::animatedMetalMap2, &TileSet::metalAnimated2, 1, 1, 4},
      {&BoardCells::animatedRustyMap, &TileSet::rustyAnimated, 1, 1, 4},
      {&BoardCells::animatedRustyMap2, &TileSet::rustyAnimated2, 1, 1, 4},
  };
  const std::size_t ki = static_cast<std::size_t>(kind);
  const Kind& k = kKinds[ki];
  frameCounter[ki] = 0;
  // Wraps from the last frame to the first of the cycle: water goes from 9 to 0, animated walls
  // from 4 to 1, leaving out their frame 0.
  if (++spriteCounter[ki] > k.last) spriteCounter[ki] = k.first;
  TileLayer* layer = tilemaps[static_cast<std::size_t>(k.layer)];
  const std::vector<Vec3i>& list = (*cells).*k.cells;
  // Tested after the counter has moved, so a kind without cells keeps its rhythm and a cell added
  // later joins at the current frame.
  if (!layer || list.empty()) return;
  const TileId tile = Pick(Tiles().*k.tiles, spriteCounter[ki]);
  for (const Vec3i& c : list) layer->SetTile({c.x, c.y}, tile);
}

// Carries out what was queued since the last pass: broken walls, freezing water, ice bursts, bomb
// blasts, bomb swaps, then mirrors. Walls go first, so the blasts already find them gone.
void MapPlayer::ApplyQueuedActions() {
  for (const Vec3i& c : queuedDestroyedWalls) {
    // The shown tile is read before the cell is cleared, because the break effect needs to know
    // how the wall looked.
    const TileId shown = tilemaps[1] ? tilemaps[1]->GetTile({c.x, c.y}) : 0;
    if (tilemaps[1]) tilemaps[1]->SetTile({c.x, c.y}, 0);
    if (GB_CHECK(mapdata && mapdata->InBounds(c.x, c.y), "a wall to remove lies on the map")) {
      int& w = mapdata->walls[static_cast<std::size_t>(mapdata->Index(c.x, c.y))];
      // A wall queued twice breaks visibly once: the second time its code has already been
      // cleared.
      if (effects && w != wall::kNone) effects->WallBroken({c.x, c.y}, w, shown);
      w = 0;
    }
    // An animated rusty wall has to leave its list, or StepAnimation would paint it back onto the
    // cleared cell.
    if (!RemoveOne(cells.Edit().animatedRustyMap, c)) RemoveOne(cells.Edit().animatedRustyMap2, c);
  }
  queuedDestroyedWalls.clear();

  std::vector<Vec3i> work;
  // Swapping empties the queue before the work starts, so a blast that queues another of its kind
  // leaves it for the next pass instead of growing the list being looped over.
  work.swap(queuedWaterFreeze);
  for (const Vec3i& c : work) IceExplosion(c, true);

  // Each batch counts its explosions from zero, so ice bursts and bomb blasts are counted apart.
  currentExplosionsAmount = 0;
  // Without this the swap would put the finished cells into the next queue, and they would go off
  // again in a later pass.
  work.clear();
  work.swap(queuedIceExplosions);
  for (const Vec3i& c : work) IceExplosion(c, false);

  currentExplosionsAmount = 0;
  work.clear();
  work.swap(queuedNukeExplosions);
  for (const Vec3i& c : work) NukeExplosion(c);

  // The blasts above may have destroyed or deactivated a queued bomb, and such a bomb must not be
  // replaced.
  auto alive = [](const GameObject* o) { return o && o->alive() && o->activeInHierarchy(); };
  auto replace = [&](GameObject* bomb, int code) {
    auto* b = bomb->GetComponent<Block>();
    // A bomb that an explosion of this pass has caught goes off instead:
    // replacing it would silence the explosion that queuedNewExplosion
    // waits for, and the input would stay locked.
    if (b && b->destroyedByExplosion) return;
    // The old bomb is deactivated before its replacement is created on the same spot.
    if (b) b->DeactivateBomb();
    if (static_cast<std::size_t>(code) < blockTemplates.size() && blockTemplates[static_cast<std::size_t>(code)])
      Instantiate(blockTemplates[static_cast<std::size_t>(code)], bomb->position(), 0, gameObject());
  };
  // A bomb queued for both defusing and activation in one pass stays as it is: each loop skips
  // what the other queue holds.
  for (GameObject* o : queuedBombDefuse)
    if (alive(o) && !Contains(queuedBombActivation, o)) replace(o, block::kYellowBomb);
  // With activations waiting, the defuse queue must outlive the next loop, which still compares
  // against it; it is then cleared there.
  if (queuedBombActivation.empty()) queuedBombDefuse.clear();
  if (!queuedBombActivation.empty()) {
    for (GameObject* o : queuedBombActivation)
      if (alive(o) && !Contains(queuedBombDefuse, o)) replace(o, block::kRedBomb);
    queuedBombDefuse.clear();
    queuedBombActivation.clear();
  }

  // The three mirror queues are parallel: entry i of each belongs to the same mirror, so they are
  // filled and cleared together.
  for (std::size_t i = 0; i < queuedMirrorRotation.size(); ++i) {
    const Vec3i c = queuedMirrorRotation[i];
    const int code = queuedMirrorRotationDirection[i];
    if (tilemaps[1]) tilemaps[1]->SetTile({c.x, c.y}, GetWallTile(code, c.x, c.y));
    const auto index = static_cast<std::size_t>(queuedMirrorRotationIndex[i]);
    GB_ASSERT(mapdata && index < mapdata->walls.size(), "a rotating mirror lies on the map");
    // The code goes into the map as well as onto the layer, so map and picture agree on the
    // mirror's new position.
    mapdata->walls[index] = code;
  }
  queuedMirrorRotation.clear();
  queuedMirrorRotationIndex.clear();
  queuedMirrorRotationDirection.clear();

  if (gameFlow) gameFlow->queuedTankCheck = true;

  // Input is released only when no block slides, the blasts have queued nothing new and no further
  // explosion is announced. Otherwise `queuedAction` stays set, so the next Update comes back here
  // even if the queues are empty.
  if (slidingBlocks.empty() && queuedNukeExplosions.empty() && queuedIceExplosions.empty() &&
      queuedDestroyedWalls.empty() && queuedWaterFreeze.empty() && !queuedNewExplosion) {
    queuedAction = false;
    inputLocked = false;
  } else {
    inputLocked = true;
  }
}

// ---------------------------------------------------------------------------
// Terrain actions

void MapPlayer::BreakWall(Vec3i coords) {
  // The wall stays in the map and on the layer until the next ApplyQueuedActions; input is locked
  // at once so that no move falls in between.
  queuedDestroyedWalls.push_back(coords);
  queuedAction = true;
  inputLocked = true;
}

// Queues each gate in the 3 x 3 block around the cell, the cell itself included, and returns
// whether there was one. Cells off the map are skipped.
bool MapPlayer::OpenGate(Vec3i coords) {
  bool found = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = coords.x + dx, y = coords.y + dy;
      if (!mapdata || !mapdata->InBounds(x, y)) continue;
      if (mapdata->walls[static_cast<std::size_t>(mapdata->Index(x, y))] != wall::kGate) continue;
      BreakWall({x, y, 0});
      found = true;
    }
  return found;
}

// `direction` is the complete wall code the mirror will have afterwards, not a turn to add, and
// `index` is the cell's position in the map's wall list.
void MapPlayer::QueueMirrorRotation(Vec3i coords, int index, int direction) {
  queuedMirrorRotation.push_back(coords);
  queuedMirrorRotationIndex.push_back(index);
  queuedMirrorRotationDirection.push_back(direction);
  queuedAction = true;
}

void MapPlayer::QueueBombDefuse(GameObject* obj) {
  // An object is queued once at most, so a bomb hit twice before the next pass is not replaced
  // twice.
  if (!Contains(queuedBombDefuse, obj)) queuedBombDefuse.push_back(obj);
  queuedAction = true;
}

void MapPlayer::QueueBombActivation(GameObject* obj) {
  if (!Contains(queuedBombActivation, obj)) queuedBombActivation.push_back(obj);
  queuedAction = true;
}

void MapPlayer::MakeBridge(Vec3i coords, int index, bool heavy) {
  GB_ASSERT(mapdata && index >= 0 && static_cast<std::size_t>(index) < mapdata->grounds.size(),
            "a bridge is built on the map");
  const int code = heavy ? ground::kHeavyBlockBridge : ground::kLightBlockBridge;
  // The map code changes along with the tile, since undo rebuilds the terrain lists from the
  // codes.
  mapdata->grounds[static_cast<std::size_t>(index)] = code;
  if (tilemaps[0]) tilemaps[0]->SetTile({coords.x, coords.y}, GetGroundTile(code, coords.x, coords.y));
  // A bridged cell must leave the water list, or the next water frame would be painted over the
  // bridge. The recheck flag makes the next Update sweep the list once more.
  RemoveAll(cells.Edit().waterMap, coords);
  recheckBridge = true;
}

void MapPlayer::BreakIce(Vec3i coords, int index) {
  GB_ASSERT(mapdata && index >= 0 && static_cast<std::size_t>(index) < mapdata->grounds.size(),
            "cracked ice breaks on the map");
  int& g = mapdata->grounds[static_cast<std::size_t>(index)];
  // A second call for the same cell ends here, because its ground has become water by then.
  if (!ground::IsCrackedIce(g)) return;
  // Must be set before the redraw below: GetTileIndex reads the neighbours' codes to choose their
  // shore tiles.
  g = ground::kWater;
  if (!Contains(cells->waterMap, coords)) cells.Edit().waterMap.push_back(coords);
  // The surrounding cells are redrawn too, since new water beside them changes their shore
  // variant.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = coords.x + dx, y = coords.y + dy;
      if (!mapdata->InBounds(x, y) || !tilemaps[0]) continue;
      tilemaps[0]->SetTile({x, y}, GetGroundTile(mapdata->grounds[static_cast<std::size_t>(mapdata->Index(x, y))], x, y));
    }
}

// Keeps the list of blocks in motion: a start adds the block, an end takes it out, and repeating
// either leaves the list unchanged.
void MapPlayer::SlideBlock(BlockMover* block, bool end) {
  auto it = std::find(slidingBlocks.begin(), slidingBlocks.end(), block);
  if (!end && it == slidingBlocks.end()) slidingBlocks.push_back(block);
  if (end && it != slidingBlocks.end()) slidingBlocks.erase(it);
  // Set at the end of a slide too, so that another pass of ApplyQueuedActions runs and can release
  // the input.
  queuedAction = true;
  if (gameFlow) gameFlow->queuedTankCheck = true;
  if (!slidingBlocks.empty()) inputLocked = true;
}

void MapPlayer::Pause() {
  paused = true;
  // Once the level has ended there is nothing to pause, and the same key leaves the map instead.
  if (panel.ended()) {
    QuitMap();
    return;
  }
  // Whichever menu panel shows (the menu, its hint page, the restart
  // question), it closes; with none showing the menu opens.
  if (panel.menuShowing) {
    CloseMenus();
  } else {
    panel.menuShowing = true;
    if (panel.view) panel.view->ShowMenu(true);
  }
}

void MapPlayer::CloseMenus() {
  paused = false;
  panel.menuShowing = false;
  if (panel.view) panel.view->ShowMenu(false);
}

// ---------------------------------------------------------------------------
// Panel

void MapPlayer::UpdateUI(PanelCounter which, int amount) {
  if ((off && !dontValidate) || !panel.ready) return;
  auto show = [&](std::string text) {
    // Without a view the text is dropped, but the goal tests below still run.
    if (panel.view) panel.view->ShowCounter(which, std::move(text));
  };
  const GoalState goals{beacons, enemies, onlyPlayerBeacon, playerIsBot};
  switch (which) {
    case PanelCounter::Energy:
      if (GB_CHECK(mapdata, "the panel counts on a board set up on a map")) show(OutcomeRules::ResourceText((*panel.captions)[0], mapdata->infiniteenergy, amount, mapdata->maxenergy));
      break;
    case PanelCounter::Gas:
      if (GB_CHECK(mapdata, "the panel counts on a board set up on a map")) show(OutcomeRules::ResourceText((*panel.captions)[1], mapdata->infinitegas, amount, mapdata->maxgas));
      break;
    case PanelCounter::Beacons:
      // A level that does not show this counter skips the goal test along with the text.
      if (!panel.beaconsShown) break;
      show((*panel.captions)[2] + std::to_string(beacons));
      if (OutcomeRules::BeaconsWin(goals)) Victory();
      break;
    case PanelCounter::Enemies:
      if (!panel.enemiesShown) break;
      show((*panel.captions)[3] + std::to_string(enemies));
      // The enemy goal also depends on whether the board is active and on `dontValidate`, which
      // the beacon goal does not receive.
      if (OutcomeRules::EnemiesWin(goals, isActiveAndEnabled(), dontValidate)) Victory();
      break;
    case PanelCounter::Record:
      show(OutcomeRules::RecordText(moves, shots));
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Seams

// Explosions queue here; the blast itself is carried out by NukeExplosion and
// IceExplosion (BoardExplosions) when the queued actions are applied.
void MapPlayer::QueueExplosion(Vec3i coords, bool ice, bool underWater) {
  // `underWater` counts only together with `ice`; for a bomb blast it is ignored.
  if (ice && underWater)
    queuedWaterFreeze.push_back(coords);
  else if (ice)
    queuedIceExplosions.push_back(coords);
  else
    queuedNukeExplosions.push_back(coords);
  queuedAction = true;
  inputLocked = true;
}


// BoardExplosions holds nothing but a reference to the board, so a temporary one per call is
// enough and no state is lost between calls.
void MapPlayer::NukeExplosion(Vec3i coords) { BoardExplosions(*this).NukeExplosion(coords); }
void MapPlayer::IceExplosion(Vec3i coords, bool underWater) { BoardExplosions(*this).IceExplosion(coords, underWater); }
void MapPlayer::DestroyTurret(TurretModuleSet* turret) { BoardExplosions(*this).DestroyTurret(turret); }
void MapPlayer::FreezeTurret(TurretModuleSet* turret) { BoardExplosions(*this).FreezeTurret(turret); }
void MapPlayer::FreezePlayerTank(TankController* tank) { BoardExplosions(*this).FreezePlayerTank(tank); }
void MapPlayer::FreezeTank(TankAI* tank) { BoardExplosions(*this).FreezeTank(tank); }

void MapPlayer::NewMove(int currentGas, int currentEnergy) { undo.NewMove(*this, currentGas, currentEnergy); }
void MapPlayer::UndoMove(int increment) { undo.UndoMove(*this, increment); }

// Victory, Defeat, RestoreDefeat and QuitMap live in outcome/map_player_outcome.cpp.

void MapPlayer::RemapReferences(const ReferenceMap&) {}

}  // namespace gb
