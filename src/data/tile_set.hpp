#pragma once
// The tiles a board is drawn with: one family of tiles for each kind of
// ground and wall code (and the border), indexed as the codes' tables say.
// The art library draws them; the board controller picks from them.

#include <vector>

#include "engine/assets.hpp"

namespace gb {

// Tile families, by the names the board controller gives them. Land
// families hold the 16 shore variants, indexed by the shore variant number
// (which of the four neighbours are liquid).
struct TileSet {
  std::vector<TileId> groundDesert, groundGrass, groundMetal, groundRock, groundSnow,
      groundWhiteIce, groundBlueIce, groundDark;  // 16 each
  std::vector<TileId> groundWhiteCrackedIce1, groundWhiteCrackedIce2, groundWhiteCrackedIce3,
      groundWhiteCrackedIce4;  // 16 each
  std::vector<TileId> groundBlueCrackedIce1, groundBlueCrackedIce2, groundBlueCrackedIce3,
      groundBlueCrackedIce4;  // 16 each
  std::vector<TileId> groundWater;  // 10 frames
  std::vector<TileId> groundLava;   // 4 frames
  std::vector<TileId> turboRight, turboUp, turboLeft, turboDown;  // 10 frames each
  std::vector<TileId> bridgeWater;    // 10 frames
  std::vector<TileId> bridgeLava;     // 4 frames
  // 0 desert, 1 grass, 2 white ice, 3 metal, 4 rock, 5 dark rock, 6 snow, 7 blue ice.
  std::vector<TileId> groundTunnels;  // 8
  std::vector<TileId> blockBridge;    // 0 light, 1 heavy

  // metal: 9 variants; variant 7 is metalAnimated[0] and variant 8 is
  // metalAnimated2[0]; the animated families have 5 frames (1 to 4 blink).
  std::vector<TileId> metal, metalAnimated, metalAnimated2;
  // rusty: 8 variants; variant 6 is rustyAnimated[0], variant 7 rustyAnimated2[0].
  std::vector<TileId> rusty, rustyAnimated, rustyAnimated2;
  // 0 horizontal, 1 vertical, 2 open both ways, 3 breakable horizontal,
  // 4 breakable vertical. "Horizontal" stops beams moving left or right, so its
  // open channel runs up and down.
  std::vector<TileId> notchedMetal;     // 5
  std::vector<TileId> metalMirrors;     // 4, indexed by orientation
  std::vector<TileId> rustyMirrors;     // 4
  std::vector<TileId> rotatingMirrors;  // 4
  std::vector<TileId> reinforcedMetal;  // 0 intact, 1 to 4 damaged
  std::vector<TileId> specialWalls;     // 0 see-through wall, 1 gate, 2 basalt block
  std::vector<TileId> frozenMetal;      // 3 variants
  std::vector<TileId> breakableWalls;   // 0 brick, 1 and 2 ice
  // 0 bottom-left, 1 bottom, 2 bottom-right, 3 right, 4 top-right, 5 top,
  // 6 top-left, 7 left. Mostly transparent: drawn over the outer ring.
  std::vector<TileId> mapBorder;  // 8

  bool operator==(const TileSet&) const = default;
};

}  // namespace gb
