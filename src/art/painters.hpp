#pragma once
// The picture painters behind BuildBoardTiles and BuildObjectSprites. Each
// returns one 64 x 64 canvas (half laser segments are 32 x 64).

#include <array>

#include "art/palette.hpp"
#include "art/raster.hpp"

namespace gb::art {

enum class Land { Desert, Grass, Metal, Rock, Snow, WhiteIce, BlueIce, Dark };
constexpr int kLandKinds = 8;

// Liquid neighbours of a shore variant: [0] left, [1] below, [2] above, [3] right.
std::array<bool, 4> ShoreSides(int variant);

// Ground.
Canvas PaintLand(Land land, int shoreVariant, int crackPattern = 0);  // crackPattern 1..4 for cracked ice
Canvas PaintWater(int frame);   // 10 frames
Canvas PaintLava(int frame);    // 4 frames
Canvas PaintConveyor(int direction, int frame);  // 10 frames
Canvas PaintBridgeWater(int frame);
Canvas PaintBridgeLava(int frame);
Canvas PaintTunnel(int family);  // tunnel family index 0..7
Canvas PaintBlockBridge(bool heavy);
Rgb TunnelColour(int family);  // the colour that pairs tunnel entrances

// Walls.
constexpr int kMetalVariants = 9;
constexpr int kRustyVariants = 8;
constexpr int kFrozenVariants = 3;
Canvas PaintMetalWall(int variant, int blinkFrame);  // blinkFrame 0 = at rest
Canvas PaintRustyWall(int variant, int blinkFrame);
Canvas PaintNotched(int kind);
Canvas PaintMirror(int material, int orientation);  // material 0 metal, 1 rusty, 2 rotating
Canvas PaintReinforced(int damage);                  // 0 intact, 1..4 damaged
Canvas PaintSpecialWall(int kind);
Canvas PaintFrozenMetal(int variant);
Canvas PaintBreakable(int kind);
Canvas PaintBorder(int piece);

// Quarter turns counter-clockwise from "facing right" for a direction code
// (0 down, 1 up, 2 right, 3 left).
constexpr int TurnsFor(int direction) {
  constexpr int t[4] = {3, 1, 0, 2};
  return t[direction & 3];
}

}  // namespace gb::art
