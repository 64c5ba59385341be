/*
 * Paints the tiles of the board, registers them with the assets and maps map codes to the
 * resulting tile ids. BuildBoardTiles fills one id list per family through small helpers that
 * paint a picture, add it as a sprite and wrap that sprite in a tile. GroundTileOf and WallTileOf
 * then read those lists, so the order in which a family is painted is also the meaning of its
 * indices. They need a filled BoardTiles: with empty lists every code gives 0. BuildBoardArt runs
 * the tile, object and sound builders and hands back their results together.
 */
#include <string>

#include "art/board_art.hpp"
#include "art/painters.hpp"

namespace gb::art {

namespace {

// The sprite has to be registered first, because the tile stores its id. Both go in under the same
// name.
TileId AddTile(Assets& assets, const std::string& name, const Canvas& c) {
  SpriteId s = assets.AddSprite(ToSprite(c, name));
  TileAsset t;
  t.name = name;
  t.sprite = s;
  return assets.AddTile(std::move(t));
}

// Calls paint once for each index from 0 to count - 1 and names the results prefix/0, prefix/1 and
// so on. The position in the returned list equals the index given to the painter, be it a frame, a
// shore variant or an orientation.
template <class Painter>
std::vector<TileId> Family(Assets& assets, const std::string& prefix, int count, Painter paint) {
  std::vector<TileId> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(AddTile(assets, prefix + "/" + std::to_string(i), paint(i)));
  return out;
}

// Sixteen pictures, one for each row of the ShoreSides table, so a shore variant can index the
// list directly. A crack of 0 leaves the land whole.
std::vector<TileId> LandFamily(Assets& assets, const std::string& name, Land land, int crack = 0) {
  return Family(assets, "ground/" + name, 16, [&](int v) { return PaintLand(land, v, crack); });
}

}  // namespace

// Tells which sides of a land tile border liquid. PaintLand reads the result by position, so the
// order left, below, above, right must stay the same in both places.
std::array<bool, 4> ShoreSides(int variant) {
  // [0] left, [1] below, [2] above, [3] right.
  static constexpr std::array<std::array<bool, 4>, 16> kSides = {{
      {true, false, true, false},   // 0 left, above
      {false, false, true, true},   // 1 above, right
      {false, true, false, true},   // 2 below, right
      {true, true, false, false},   // 3 left, below
      {true, true, true, false},    // 4 left, below, above
      {true, false, true, true},    // 5 left, above, right
      {false, true, true, true},    // 6 below, above, right
      {true, true, false, true},    // 7 left, below, right
      {false, false, true, false},  // 8 above
      {true, false, false, false},  // 9 left
      {false, true, false, false},  // 10 below
      {false, false, false, true},  // 11 right
      {false, false, false, false}, // 12 none
      {true, true, true, true},     // 13 all four
      {false, true, true, false},   // 14 above, below
      {true, false, false, true},   // 15 left, right
  }};
  // Only the low four bits count, which keeps the index inside the table: 16 reads row 0 and -1
  // reads row 15.
  return kSides[static_cast<std::size_t>(variant & 15)];
}

BoardTiles BuildBoardTiles(Assets& a) {
  BoardTiles t;
  t.groundDesert = LandFamily(a, "desert", Land::Desert);
  t.groundGrass = LandFamily(a, "grass", Land::Grass);
  t.groundMetal = LandFamily(a, "metal", Land::Metal);
  t.groundRock = LandFamily(a, "rock", Land::Rock);
  t.groundSnow = LandFamily(a, "snow", Land::Snow);
  t.groundWhiteIce = LandFamily(a, "white-ice", Land::WhiteIce);
  t.groundBlueIce = LandFamily(a, "blue-ice", Land::BlueIce);
  t.groundDark = LandFamily(a, "dark", Land::Dark);
  // Pointers to the four stages, so that one loop can fill them. Entry k takes crack pattern k +
  // 1, since pattern 0 means no crack: white[0] gets the name ending in 1 and pattern 1.
  std::vector<TileId>* white[4] = {&t.groundWhiteCrackedIce1, &t.groundWhiteCrackedIce2, &t.groundWhiteCrackedIce3,
                                   &t.groundWhiteCrackedIce4};
  std::vector<TileId>* blue[4] = {&t.groundBlueCrackedIce1, &t.groundBlueCrackedIce2, &t.groundBlueCrackedIce3,
                                  &t.groundBlueCrackedIce4};
  for (int k = 0; k < 4; ++k) {
    *white[k] = LandFamily(a, "white-cracked-ice-" + std::to_string(k + 1), Land::WhiteIce, k + 1);
    *blue[k] = LandFamily(a, "blue-cracked-ice-" + std::to_string(k + 1), Land::BlueIce, k + 1);
  }
  // The counts of 10 and 4 match the divisors in PaintWater and PaintLava, where that many frames
  // make one full cycle. Changing a count here alone would make the loop jump.
  t.groundWater = Family(a, "ground/water", 10, PaintWater);
  t.groundLava = Family(a, "ground/lava", 4, PaintLava);
  // The first argument is the direction as PaintConveyor takes it: 0 down, 1 up, 2 right, 3 left.
  // Ten frames move the belt by exactly one chevron spacing.
  t.turboDown = Family(a, "ground/conveyor-down", 10, [](int f) { return PaintConveyor(0, f); });
  t.turboUp = Family(a, "ground/conveyor-up", 10, [](int f) { return PaintConveyor(1, f); });
  t.turboRight = Family(a, "ground/conveyor-right", 10, [](int f) { return PaintConveyor(2, f); });
  t.turboLeft = Family(a, "ground/conveyor-left", 10, [](int f) { return PaintConveyor(3, f); });
  t.bridgeWater = Family(a, "ground/bridge-water", 10, PaintBridgeWater);
  t.bridgeLava = Family(a, "ground/bridge-lava", 4, PaintBridgeLava);
  t.groundTunnels = Family(a, "ground/tunnel", 8, PaintTunnel);
  t.blockBridge = Family(a, "ground/block-bridge", 2, [](int i) { return PaintBlockBridge(i == 1); });

  // Animated metal: frame 0 is the resting picture and doubles as the
  // family's variant 7 (8); frames 1 to 4 blink.
  t.metalAnimated = Family(a, "wall/metal/7", 5, [](int f) { return PaintMetalWall(7, f); });
  t.metalAnimated2 = Family(a, "wall/metal/8", 5, [](int f) { return PaintMetalWall(8, f); });
  // Variants 0 to 6 go in first, so that the two shared tiles pushed next land at indices 7 and 8.
  // Those reuse the ids of frame 0, and no second copy of the picture is registered.
  for (int v = 0; v < 7; ++v) t.metal.push_back(AddTile(a, "wall/metal/" + std::to_string(v), PaintMetalWall(v, 0)));
  t.metal.push_back(t.metalAnimated[0]);
  t.metal.push_back(t.metalAnimated2[0]);
  t.rustyAnimated = Family(a, "wall/rusty/6", 5, [](int f) { return PaintRustyWall(6, f); });
  t.rustyAnimated2 = Family(a, "wall/rusty/7", 5, [](int f) { return PaintRustyWall(7, f); });
  // Same scheme as for metal with one variant fewer: 0 to 5 are painted here, and the resting
  // frames of the animated ones become 6 and 7.
  for (int v = 0; v < 6; ++v) t.rusty.push_back(AddTile(a, "wall/rusty/" + std::to_string(v), PaintRustyWall(v, 0)));
  t.rusty.push_back(t.rustyAnimated[0]);
  t.rusty.push_back(t.rustyAnimated2[0]);

  t.notchedMetal = Family(a, "wall/notched", 5, PaintNotched);
  // The three mirror families share one painter; its first argument picks the kind and o the
  // orientation.
  t.metalMirrors = Family(a, "wall/metal-mirror", 4, [](int o) { return PaintMirror(0, o); });
  t.rustyMirrors = Family(a, "wall/rusty-mirror", 4, [](int o) { return PaintMirror(1, o); });
  t.rotatingMirrors = Family(a, "wall/rotating-mirror", 4, [](int o) { return PaintMirror(2, o); });
  t.reinforcedMetal = Family(a, "wall/reinforced", 5, PaintReinforced);
  t.specialWalls = Family(a, "wall/special", 3, PaintSpecialWall);
  t.frozenMetal = Family(a, "wall/frozen", kFrozenVariants, PaintFrozenMetal);
  t.breakableWalls = Family(a, "wall/breakable", 3, PaintBreakable);
  t.mapBorder = Family(a, "border", 8, PaintBorder);
  return t;
}

// Picks the tile for a ground code. Only plain and cracked land uses v, the shore variant;
// liquids, conveyors and bridges give their frame 0. Code 9 with v = 12, for example, gives snow
// without a shore.
TileId GroundTileOf(const BoardTiles& t, int code, int v) {
  auto at = [](const std::vector<TileId>& f, int i) -> TileId {
    // An index outside the list gives 0 instead of reading past its end. Unlike ShoreSides this
    // does not wrap, so a v of 16 yields 0.
    return i >= 0 && static_cast<std::size_t>(i) < f.size() ? f[static_cast<std::size_t>(i)] : 0;
  };
  switch (code) {
    case 0: return at(t.groundDesert, v);
    case 1: return at(t.groundWater, 0);
    case 2: return at(t.groundLava, 0);
    case 3: return at(t.groundGrass, v);
    case 4: return at(t.groundMetal, v);
    case 5: return at(t.groundRock, v);
    // Tunnel codes do not follow the family order: codes 6, 7, 23, 15, 16, 25, 22 and 24 stand for
    // families 0 to 7, which is the order of TunnelColour.
    case 6: return at(t.groundTunnels, 0);
    case 7: return at(t.groundTunnels, 1);
    case 8: return at(t.blockBridge, 0);
    case 9: return at(t.groundSnow, v);
    case 10: return at(t.groundWhiteIce, v);
    // Cracked ice starts at its first stage here; the later stages have no code of their own.
    case 11: return at(t.groundWhiteCrackedIce1, v);
    case 12: return at(t.groundBlueIce, v);
    case 13: return at(t.groundBlueCrackedIce1, v);
    case 14: return at(t.groundDark, v);
    case 15: return at(t.groundTunnels, 3);
    case 16: return at(t.groundTunnels, 4);
    case 17: return at(t.blockBridge, 1);
    case 18: return at(t.turboRight, 0);
    case 19: return at(t.turboUp, 0);
    case 20: return at(t.turboLeft, 0);
    case 21: return at(t.turboDown, 0);
    case 22: return at(t.groundTunnels, 6);
    case 23: return at(t.groundTunnels, 2);
    case 24: return at(t.groundTunnels, 7);
    case 25: return at(t.groundTunnels, 5);
    case 26: return at(t.bridgeWater, 0);
    case 27: return at(t.bridgeLava, 0);
    default: return 0;
  }
}

// Picks the resting tile for a wall code. Code 0 and unknown codes give 0.
TileId WallTileOf(const BoardTiles& t, int code) {
  auto at = [](const std::vector<TileId>& f, int i) -> TileId {
    return i >= 0 && static_cast<std::size_t>(i) < f.size() ? f[static_cast<std::size_t>(i)] : 0;
  };
  switch (code) {
    case 1: return at(t.metal, 0);
    case 2: return at(t.notchedMetal, 0);
    case 3: return at(t.notchedMetal, 1);
    case 4: return at(t.notchedMetal, 2);
    // Mirror codes start at orientation 2 and wrap: 5, 6, 7, 8 become 2, 3, 0, 1. The rusty and
    // rotating mirrors below follow the same pattern.
    case 5: return at(t.metalMirrors, 2);
    case 6: return at(t.metalMirrors, 3);
    case 7: return at(t.metalMirrors, 0);
    case 8: return at(t.metalMirrors, 1);
    case 9: return at(t.rusty, 0);
    case 10: return at(t.notchedMetal, 3);
    case 11: return at(t.notchedMetal, 4);
    case 12: return at(t.rustyMirrors, 2);
    case 13: return at(t.rustyMirrors, 3);
    case 14: return at(t.rustyMirrors, 0);
    case 15: return at(t.rustyMirrors, 1);
    case 16: return at(t.reinforcedMetal, 0);
    case 17: return at(t.specialWalls, 0);
    case 18: return at(t.rotatingMirrors, 2);
    case 19: return at(t.rotatingMirrors, 3);
    case 20: return at(t.rotatingMirrors, 0);
    case 21: return at(t.rotatingMirrors, 1);
    case 22: return at(t.specialWalls, 1);
    case 23: return at(t.specialWalls, 2);
    case 24: return at(t.reinforcedMetal, 1);
    case 25: return at(t.frozenMetal, 0);
    // The breakable codes are rotated too: 26, 27, 28 become 2, 0, 1.
    case 26: return at(t.breakableWalls, 2);
    case 27: return at(t.breakableWalls, 0);
    case 28: return at(t.breakableWalls, 1);
    default: return 0;
  }
}

BoardArt BuildBoardArt(Assets& assets) {
  BoardArt art;
  art.tiles = BuildBoardTiles(assets);
  art.objects = BuildObjectSprites(assets);
  art.sounds = BuildSounds(assets);
  return art;
}

}  // namespace gb::art
