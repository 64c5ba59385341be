/*
 * Gives an Assets its board pictures, the full set or a plain one, made on the first request and
 * kept there as a bundle. The full set comes from the kept pack or is drawn by BuildBoardArt. The
 * plain set is described by Paint functions, many of them made by Square, Burst and Family; Sprite
 * runs them over a 16 x 16 grid and Tile wraps the result. Names are the identity throughout: a
 * name the assets already hold returns that asset, and its painter is not called.
 */
#include "art/board_pictures.hpp"

#include "art/art_pack.hpp"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gb {

namespace {

// The painters below also use literal limits such as 7, 12 and 13 that fit only this size, so they
// have to change with it.
constexpr int kPx = 16;  // plain pictures are 16 x 16, one cell

uint32_t Rgba(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

using Paint = std::function<Color(int x, int y)>;  // x right, y up, 0..15

// The paint function counts only the first time a name is used, so two different pictures must
// never share a name: the second would silently get the first one's pixels.
SpriteId Sprite(Assets& a, const std::string& name, const Paint& paint) {
  if (SpriteId s = a.FindSprite(name)) return s;
  // A name always paints the same picture: painted once a thread, copied
  // into every session's assets after (headless sessions, such as each
  // search and the check of its answer, set up a board of their own).
  thread_local std::unordered_map<std::string, std::vector<uint32_t>> painted;
  auto [it, added] = painted.try_emplace(name);
  if (added) {
    std::vector<uint32_t>& pixels = it->second;
    pixels.resize(kPx * kPx);
    // Rows are stored from the top down while painters count y upwards, so row 0 is painted with y
    // = 15.
    for (int row = 0; row < kPx; ++row)
      for (int x = 0; x < kPx; ++x) pixels[static_cast<std::size_t>(row * kPx + x)] = Rgba(paint(x, kPx - 1 - row));
  }
  SpriteAsset s;
  s.name = name;
  s.width = s.height = kPx;
  s.pixelsPerUnit = kPx;
  // A copy, since the cached pixels must stay for the next assets on this thread.
  s.pixels = it->second;
  return a.AddSprite(std::move(s));
}

TileId Tile(Assets& a, const std::string& name, const Paint& paint) {
  if (TileId t = a.FindTile(name)) return t;
  TileAsset t;
  t.name = name;
  t.sprite = Sprite(a, name, paint);
  return a.AddTile(std::move(t));
}

// Alpha is left alone, so a see-through colour stays as see-through. A factor over 1 brightens,
// and Rgba clamps the result.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
constexpr Color kClear{0, 0, 0, 0};

// A plain square of `fill` with a darker frame and an optional mark.
Paint Square(Color fill, int frame, std::function<bool(int, int)> mark = nullptr, Color markColor = Color::Black()) {
  // Everything is captured by value because the Paint is run after this call returns. The mark is
  // tested first and so draws over the frame too. A frame of 4 leaves the fill an 8 x 8 middle, x
  // and y from 4 to 11.
  return [=](int x, int y) {
    if (mark && mark(x, y)) return markColor;
    bool edge = x < frame || y < frame || x >= kPx - frame || y >= kPx - frame;
    return edge ? Shade(fill, 0.55f) : fill;
  };
}

// Marks: a small arrow of the cell's direction, stripes, dots, diagonals.
bool Toward(int d, int x, int y) {
  // A bar three pixels wide from the centre (7, 7) to the edge the direction points at. Down, for
  // example, covers x 6 to 8 and y 0 to 7.
  int cx = x - 7, cy = y - 7;
  switch (d) {
    case 0: return std::abs(cx) <= 1 && cy <= 0 && cy >= -7;
    case 1: return std::abs(cx) <= 1 && cy >= 0;
    case 2: return std::abs(cy) <= 1 && cx >= 0;
    default: return std::abs(cy) <= 1 && cx <= 0 && cx >= -7;
  }
}

// Makes the tiles "plain/<name>/0" up to count - 1, either shore variants or animation frames.
// Shore families may have at most 16 tiles, the length of the side table. In the animated ones the
// band lies where x + y + 2i leaves 0 or 1 on division by 12, so it shifts by two pixels along x +
// y each frame and is back in place after six.
std::vector<TileId> Family(Assets& a, const std::string& name, int count, Color base, bool shore) {
  std::vector<TileId> out;
  for (int i = 0; i < count; ++i) {
    Paint p = [=](int x, int y) {
      if (shore) {
        // Shore variants darken the sides that meet liquid; variant 12 has none.
        static constexpr int kSides[16] = {0b0101, 0b1100, 0b1010, 0b0011, 0b0111, 0b1101, 0b1110, 0b1011,
                                           0b0100, 0b0001, 0b0010, 0b1000, 0,      0b1111, 0b0110, 0b1001};
        // Bit 1 is the left side, 2 the bottom, 4 the top and 8 the right. Variant 0 is 0b0101, so
        // its left and top edges get a dark strip two pixels wide.
        int s = kSides[i];
        if (((s & 1) && x < 2) || ((s & 2) && y < 2) || ((s & 4) && y > 13) || ((s & 8) && x > 13))
          return Shade(base, 0.5f);
        return base;
      }
      // Animated frames: a light band that moves with the frame.
      return (x + y + i * 2) % 12 < 2 ? Shade(base, 1.3f) : base;
    };
    out.push_back(Tile(a, "plain/" + name + "/" + std::to_string(i), p));
  }
  return out;
}

art::BoardTiles PlainTiles(Assets& a) {
  art::BoardTiles t;
  t.groundDesert = Family(a, "desert", 16, {0.85f, 0.74f, 0.48f}, true);
  t.groundGrass = Family(a, "grass", 16, {0.36f, 0.66f, 0.3f}, true);
  t.groundMetal = Family(a, "metal-floor", 16, {0.55f, 0.58f, 0.62f}, true);
  t.groundRock = Family(a, "rock", 16, {0.5f, 0.42f, 0.36f}, true);
  t.groundSnow = Family(a, "snow", 16, {0.94f, 0.95f, 0.97f}, true);
  t.groundWhiteIce = Family(a, "white-ice", 16, {0.82f, 0.92f, 0.98f}, true);
  t.groundBlueIce = Family(a, "blue-ice", 16, {0.55f, 0.75f, 0.95f}, true);
  t.groundDark = Family(a, "dark", 16, {0.22f, 0.2f, 0.2f}, true);
  // The number goes into the name as well as the shade, which keeps the four families apart in the
  // name lookup. Each step is 4% darker, so family 4 is at 0.84 of the given colour.
  auto cracked = [&](const std::string& n, Color c, int k) { return Family(a, n + std::to_string(k), 16, Shade(c, 1 - 0.04f * static_cast<float>(k)), true); };
  t.groundWhiteCrackedIce1 = cracked("white-cracked", {0.75f, 0.86f, 0.92f}, 1);
  t.groundWhiteCrackedIce2 = cracked("white-cracked", {0.75f, 0.86f, 0.92f}, 2);
  t.groundWhiteCrackedIce3 = cracked("white-cracked", {0.75f, 0.86f, 0.92f}, 3);
  t.groundWhiteCrackedIce4 = cracked("white-cracked", {0.75f, 0.86f, 0.92f}, 4);
  t.groundBlueCrackedIce1 = cracked("blue-cracked", {0.45f, 0.65f, 0.88f}, 1);
  t.groundBlueCrackedIce2 = cracked("blue-cracked", {0.45f, 0.65f, 0.88f}, 2);
  t.groundBlueCrackedIce3 = cracked("blue-cracked", {0.45f, 0.65f, 0.88f}, 3);
  t.groundBlueCrackedIce4 = cracked("blue-cracked", {0.45f, 0.65f, 0.88f}, 4);
  t.groundWater = Family(a, "water", 10, {0.15f, 0.35f, 0.8f}, false);
  t.groundLava = Family(a, "lava", 4, {0.95f, 0.35f, 0.05f}, false);
  t.turboRight = Family(a, "turbo-right", 10, {0.4f, 0.4f, 0.2f}, false);
  t.turboUp = Family(a, "turbo-up", 10, {0.4f, 0.3f, 0.2f}, false);
  t.turboLeft = Family(a, "turbo-left", 10, {0.3f, 0.4f, 0.2f}, false);
  t.turboDown = Family(a, "turbo-down", 10, {0.3f, 0.3f, 0.25f}, false);
  t.bridgeWater = Family(a, "bridge-water", 10, {0.55f, 0.4f, 0.25f}, false);
  t.bridgeLava = Family(a, "bridge-lava", 4, {0.6f, 0.3f, 0.2f}, false);
  t.groundTunnels = Family(a, "tunnel", 8, {0.1f, 0.1f, 0.1f}, false);
  t.blockBridge = Family(a, "block-bridge", 2, {0.6f, 0.5f, 0.3f}, false);
  t.metal = Family(a, "metal", 9, {0.45f, 0.48f, 0.55f}, false);
  t.metalAnimated = Family(a, "metal-animated", 5, {0.45f, 0.5f, 0.6f}, false);
  t.metalAnimated2 = Family(a, "metal-animated2", 5, {0.45f, 0.55f, 0.6f}, false);
  // The last two of the nine metal tiles are replaced by the first frames of the animated
  // families, so a still wall and its animation begin with the very same tile id. Both families
  // must be built before this, and metal must keep at least nine entries.
  t.metal[7] = t.metalAnimated[0];
  t.metal[8] = t.metalAnimated2[0];
  t.rusty = Family(a, "rusty", 8, {0.6f, 0.35f, 0.2f}, false);
  t.rustyAnimated = Family(a, "rusty-animated", 5, {0.65f, 0.35f, 0.2f}, false);
  t.rustyAnimated2 = Family(a, "rusty-animated2", 5, {0.65f, 0.4f, 0.2f}, false);
  // The same for rusty walls, whose family has eight tiles, so here the places are 6 and 7.
  t.rusty[6] = t.rustyAnimated[0];
  t.rusty[7] = t.rustyAnimated2[0];
  t.notchedMetal = Family(a, "notched", 5, {0.5f, 0.5f, 0.6f}, false);
  t.metalMirrors = Family(a, "metal-mirror", 4, {0.7f, 0.8f, 0.9f}, false);
  t.rustyMirrors = Family(a, "rusty-mirror", 4, {0.8f, 0.6f, 0.5f}, false);
  t.rotatingMirrors = Family(a, "rotating-mirror", 4, {0.7f, 0.9f, 0.8f}, false);
  t.reinforcedMetal = Family(a, "reinforced", 5, {0.3f, 0.32f, 0.38f}, false);
  t.specialWalls = Family(a, "special", 3, {0.5f, 0.2f, 0.6f}, false);
  t.frozenMetal = Family(a, "frozen-metal", 3, {0.6f, 0.8f, 0.95f}, false);
  t.breakableWalls = Family(a, "breakable", 3, {0.7f, 0.5f, 0.4f}, false);
  t.mapBorder = Family(a, "border", 8, {0.1f, 0.1f, 0.12f, 0.5f}, false);
  return t;
}

// Enemy tanks and bots share one red, and friendly ones fall to the green default; only their body
// shapes tell them apart.
Color KindColor(int kind) {
  switch (kind) {
    case art::kTankPlayer: return {0.2f, 0.5f, 1.0f};
    case art::kBotPlayer: return {0.3f, 0.7f, 1.0f};
    case art::kTankEnemy: case art::kBotEnemy: return {0.9f, 0.2f, 0.2f};
    default: return {0.2f, 0.8f, 0.3f};
  }
}

// A disc around (7, 7) with a squared radius of 40: (13, 9) gives 36 + 4 and is inside, (13, 10)
// gives 36 + 9 and is clear.
Paint Burst(Color c) {
  return [=](int x, int y) { int cx = x - 7, cy = y - 7; return cx * cx + cy * cy <= 40 ? c : kClear; };
}

// The order of the parts matters. Tanks and turrets come first and the general block loop next;
// the wreck and frozen loops then overwrite some of those blocks with ids borrowed from the tanks
// and turrets.
art::ObjectSprites PlainObjects(Assets& a) {
  art::ObjectSprites o;
  for (int kind = 0; kind < art::kTankKinds; ++kind) {
    art::TankSprites& t = o.tanks[static_cast<std::size_t>(kind)];
    const Color c = KindColor(kind);
    // Relies on the enum listing all three tanks before the bots.
    const bool bot = kind >= art::kBotPlayer;
    const std::string n = "plain/tank/" + std::to_string(kind);
    for (int d = 0; d < 4; ++d) {
      const auto di = static_cast<std::size_t>(d);
      // The body looks the same in all four directions, and the cannon and tread show the facing.
      // Bots are discs, tanks are squares 11 pixels wide.
      t.body[di] = Sprite(a, n + "/body/" + std::to_string(d), [=](int x, int y) {
        int cx = x - 7, cy = y - 7;
        bool in = bot ? cx * cx + cy * cy <= 36 : std::abs(cx) <= 5 && std::abs(cy) <= 5;
        return in ? c : kClear;
      });
      // Idle frames 0 to 5 brighten from 0.6 to 0.85 of white, and the firing frame 6 is pale
      // yellow.
      for (int f = 0; f < 7; ++f)
        t.cannon[di][static_cast<std::size_t>(f)] = Sprite(a, n + "/cannon/" + std::to_string(d) + "/" + std::to_string(f), [=](int x, int y) {
          return Toward(d, x, y) ? (f == 6 ? Color{1, 1, 0.6f} : Shade(Color::White(), 0.6f + 0.05f * static_cast<float>(f))) : kClear;
        });
      t.tread[di] = Sprite(a, n + "/tread/" + std::to_string(d), [=](int x, int y) {
        // Directions 0 and 1 run up and down, so the treads lie along the left and right edges;
        // for 2 and 3 they lie along the top and bottom.
        bool side = d < 2 ? (x < 2 || x > 13) : (y < 2 || y > 13);
        return side ? Color{0.15f, 0.15f, 0.15f} : kClear;
      });
    }
  }
  // Toward expects the board's direction numbers, while cannons are indexed clockwise from up.
  // Cannon 1 (right) therefore paints direction 2, and cannon 2 (down) direction 0.
  const int sideDir[4] = {1, 2, 0, 3};  // cannon sides up, right, down, left as directions
  for (int side = 0; side < art::kTurretSides; ++side) {
    art::TurretSprites& t = o.turrets[static_cast<std::size_t>(side)];
    const std::string n = "plain/turret/" + std::to_string(side);
    t.base = Sprite(a, n, Square(side == art::kTurretEnemy ? Color{0.7f, 0.2f, 0.2f} : side == art::kTurretFriendly ? Color{0.2f, 0.6f, 0.3f} : Color{0.5f, 0.5f, 0.5f}, 4));
    for (std::size_t i = 0; i < t.armour.size(); ++i) {
      const auto sides = art::kArmourSides[i];  // up, right, down, left
      // One armour set for every side, shared with the wrecks below.
      t.armour[i] = Sprite(a, "plain/turret/armour/" + std::to_string(i), [=](int x, int y) {
        // Each armoured side is a band three pixels deep, at 13 to 15 or 0 to 2.
        bool band = (sides[0] && y > 12) || (sides[1] && x > 12) || (sides[2] && y < 3) || (sides[3] && x < 3);
        return band ? Color{0.2f, 0.2f, 0.25f} : kClear;
      });
    }
    t.armourAll = Sprite(a, n + "/armour/all", Square(kClear, 3));
    for (int s = 0; s < 4; ++s)
      for (int f = 0; f < 7; ++f)
        t.cannon[static_cast<std::size_t>(s)][static_cast<std::size_t>(f)] =
            Sprite(a, n + "/cannon/" + std::to_string(s) + "/" + std::to_string(f), [=](int x, int y) {
              return Toward(sideDir[s], x, y) ? (f == 6 ? Color{1, 1, 0.6f} : Color::White()) : kClear;
            });
  }
  // Starts at 1, as code 0 is no block and keeps its empty ids.
  for (int code = 1; code < art::kBlockCodes; ++code) {
    art::BlockSprites& b = o.blocks[static_cast<std::size_t>(code)];
    const std::string n = "plain/block/" + std::to_string(code);
    // The order of the tests matters: 22 to 30 are taken before the test for 21 and over, which
    // leaves the dark grey for 21, 31 and 32.
    Color fill = code == 5 ? Color{0.95f, 0.85f, 0.1f} : code == 10 ? Color{0.95f, 0.15f, 0.1f}
               : code == 15 ? Color{0.6f, 0.9f, 1.0f} : code >= 22 && code <= 30 ? Color{0.75f, 0.9f, 1.0f}
               : code >= 21 ? Color{0.3f, 0.3f, 0.3f} : Color{0.55f + 0.02f * static_cast<float>(code % 7), 0.45f, 0.3f + 0.03f * static_cast<float>(code % 5)};
    const int frame = 1 + code % 3;
    // A dot pattern per code keeps every block tellable apart.
    auto mark = [code](int x, int y) { return ((x / 4) * 4 + (y / 4)) % 33 == code % 16 || (x / 4 == code % 4 && y / 4 == code / 8); };
    // The mark splits the cell into 4 x 4 pixel squares numbered x/4 * 4 + y/4, and fills square
    // code % 16 and the one at (code % 4, code / 8). Code 5 fills squares 5 and 4: x from 4 to 7
    // with y from 4 to 7, and the same columns with y from 0 to 3.
    b.sprite = Sprite(a, n, Square(fill, frame, mark));
    const art::BlockLook& look = art::BlockLookOf(code);
    if (look.animated)
      for (int f = 0; f < 4; ++f)
        b.animationFrames.push_back(Sprite(a, n + "/" + std::to_string(f), Square(Shade(fill, 0.8f + 0.1f * static_cast<float>(f)), frame, mark)));
    // One picture per laser colour index, red, blue and green, in the same order as the lasers
    // below.
    if (look.splitter)
      for (int c = 0; c < 3; ++c)
        b.specialFrames.push_back(Sprite(a, n + "/colour" + std::to_string(c), Square(c == 0 ? Color{1, 0.3f, 0.3f} : c == 1 ? Color{0.3f, 0.6f, 1} : Color{0.3f, 1, 0.4f}, frame, mark)));
  }
  // Wrecks and frozen turrets borrow the neutral turret's armour and cannons,
  // frozen tanks and bots their tank's body, cannon and tread.
  const art::TurretSprites& neutral = o.turrets[art::kTurretNeutral];
  for (int code : {21, 22, 23, 24, 31, 32}) {
    art::BlockSprites& b = o.blocks[static_cast<std::size_t>(code)];
    // assign drops any frames the loop above gave the block, so the list holds just the armour
    // pictures and can be indexed by armour number. The cannons are the first idle frame.
    b.animationFrames.assign(neutral.armour.begin(), neutral.armour.end());
    for (std::size_t s = 0; s < 4; ++s) b.cannons[s] = neutral.cannon[s][0];
  }
  static constexpr int kFrozenKind[6] = {art::kTankPlayer, art::kTankEnemy, art::kTankFriendly,
                                         art::kBotPlayer,  art::kBotEnemy,  art::kBotFriendly};
  for (int code = 25; code <= 30; ++code) {
    art::BlockSprites& b = o.blocks[static_cast<std::size_t>(code)];
    // Codes 25 to 30 run in step with the table: 25 is the player's tank and 28 the player's bot.
    const art::TankSprites& t = o.tanks[static_cast<std::size_t>(kFrozenKind[code - 25])];
    b.animationFrames.assign(t.body.begin(), t.body.end());
    if (code < 28) {
      for (const auto& c : t.cannon) b.animationFrames.push_back(c[0]);
      b.animationFrames.insert(b.animationFrames.end(), t.tread.begin(), t.tread.end());
    }
    // The downward body, direction 0, replaces the plain square the block loop had set.
    b.sprite = b.animationFrames[0];
  }
  for (int kind = 0; kind < art::kBeaconKinds; ++kind) {
    Color c = kind == art::kBeaconEnemy ? Color{1, 0.3f, 0.3f} : kind == art::kBeaconFriendly ? Color{0.3f, 1, 0.4f} : Color{0.3f, 0.6f, 1};
    for (int f = 0; f < 3; ++f)
      o.beacons[static_cast<std::size_t>(kind)][static_cast<std::size_t>(f)] =
          Sprite(a, "plain/beacon/" + std::to_string(kind) + "/" + std::to_string(f), [=](int x, int y) {
            int cx = x - 7, cy = y - 7, r = cx * cx + cy * cy;
            if (r > 42) return kClear;
            // Frame 2 is the unlit beacon, a dim centre in a grey disc. The two lit frames differ
            // only in the centre, whose squared radius goes from 12 to 20, so switching between
            // them makes it pulse.
            if (f == 2) return r < 12 ? Shade(c, 0.35f) : Color{0.25f, 0.25f, 0.25f};
            return r < (f == 0 ? 12 : 20) ? c : Shade(c, 0.5f);
          });
  }
  for (int c = 0; c < 3; ++c) {
    const auto i = static_cast<std::size_t>(c);
    Color col = c == 0 ? Color{1, 0.2f, 0.2f} : c == 1 ? Color{0.3f, 0.7f, 1} : Color{0.3f, 1, 0.4f};
    std::string n = "plain/laser/" + std::to_string(c);
    // The core covers rows 6 to 8 and the glow rows 4 to 10, across the full width so that
    // neighbouring cells join up.
    o.lasers.full[i] = Sprite(a, n, [=](int, int y) { return std::abs(y - 7) <= 1 ? col : kClear; });
    o.lasers.fullGlow[i] = Sprite(a, n + "/glow", [=](int, int y) { return std::abs(y - 7) <= 3 ? Shade(col, 0.7f) : kClear; });
    // The half segments are full-cell pictures with only columns 0 to 7 painted.
    o.lasers.half[i] = Sprite(a, n + "/half", [=](int x, int y) { return x <= 7 && std::abs(y - 7) <= 1 ? col : kClear; });
    o.lasers.halfGlow[i] = Sprite(a, n + "/half-glow", [=](int x, int y) { return x <= 7 && std::abs(y - 7) <= 3 ? Shade(col, 0.7f) : kClear; });
  }
  o.effects.explosion = {Sprite(a, "plain/effect/explosion", Burst({1, 0.6f, 0.1f, 0.9f}))};
  o.effects.iceExplosion = {Sprite(a, "plain/effect/ice-explosion", Burst({0.6f, 0.85f, 1, 0.9f}))};
  o.effects.smallExplosion = Sprite(a, "plain/effect/small", Burst({1, 0.8f, 0.3f, 0.8f}));
  o.effects.smallExplosion2 = Sprite(a, "plain/effect/small2", Burst({0.8f, 0.6f, 0.4f, 0.8f}));
  o.effects.smallIce = Sprite(a, "plain/effect/ice", Burst({0.7f, 0.9f, 1, 0.8f}));
  o.effects.hacking = {Sprite(a, "plain/effect/hack", Burst({0.4f, 1, 0.6f, 0.6f}))};
  o.effects.flash = Sprite(a, "plain/effect/flash", Burst({1, 1, 0.8f, 0.7f}));
  o.effects.smoke = Sprite(a, "plain/effect/smoke", Burst({0.45f, 0.45f, 0.5f, 0.5f}));
  o.effects.white = Sprite(a, "plain/effect/white", [](int, int) { return Color{1, 1, 1, 1}; });
  return o;
}

art::SoundClips PlainSounds(Assets& a) {
  // A short tone each, a little higher from one to the next.
  auto tone = [&a](const std::string& n, int step) {
    if (ClipId id = a.FindClip(n)) return id;
    ClipAsset clip;
    clip.name = n;
    clip.sampleRate = 22050;
    const int len = 2205;  // 0.1 s
    // The pitch doubles every six steps: slot 0 sounds at 220 Hz and slot 6 at 440 Hz. The
    // highest, step 19 for defeat, is near 1976 Hz, well under half the sample rate.
    const double hz = 220.0 * std::pow(2.0, step / 6.0);
    // The volume falls evenly from 0.2 to nothing, so the tone does not end in a click.
    for (int i = 0; i < len; ++i)
      clip.samples.push_back(static_cast<float>(0.2 * std::sin(6.283185307 * hz * i / 22050.0) * (1.0 - static_cast<double>(i) / len)));
    return a.AddClip(std::move(clip));
  };
  art::SoundClips out;
  for (int s = 0; s < art::kSoundSlots; ++s) out.slots[static_cast<std::size_t>(s)] = tone("plain/sound/" + std::to_string(s), s);
  // The four screen sounds carry on the scale after the last slot, so none shares a pitch with a
  // rule sound.
  out.click = tone("plain/sound/click", art::kSoundSlots);
  out.step = tone("plain/sound/step", art::kSoundSlots + 1);
  out.victory = tone("plain/sound/victory", art::kSoundSlots + 2);
  out.defeat = tone("plain/sound/defeat", art::kSoundSlots + 3);
  return out;
}

}  // namespace

// Each set has its own key, so one Assets can hold both. Later calls return the kept set at once,
// and the reference is to what the assets hold, not to the local p.
const BoardPictures& BoardPicturesFor(Assets& a, PictureSet set) {
  const std::string key = set == PictureSet::Full ? "board pictures" : "board pictures/plain";
  if (const BoardPictures* kept = a.FindBundle<BoardPictures>(key)) return *kept;
  BoardPictures p;
  if (set == PictureSet::Full) {
    // The build's packaged art when the game was handed it, else drawn here.
    std::optional<art::BoardArt> packed = art::TakeBoardArtPack(a);
    // A pack that fails to unpack leaves the assets unchanged, so drawing starts as if there had
    // been none. The art is built only when no pack could be used.
    art::BoardArt art = packed ? std::move(*packed) : art::BuildBoardArt(a);
    p.tiles = std::move(art.tiles);
    p.objects = std::move(art.objects);
    p.sounds = art.sounds;
  } else {
    p.tiles = PlainTiles(a);
    p.objects = PlainObjects(a);
    p.sounds = PlainSounds(a);
  }
  return a.KeepBundle(key, std::move(p));
}

// Gives the index into ObjectSprites::tanks, or -1 when the code is neither a tank nor a bot;
// callers must test for that before indexing.
int TankKindOfCode(int code) {
  switch (code) {
    case 1: return art::kTankPlayer;
    case 2: return art::kTankEnemy;
    case 3: return art::kTankFriendly;
    case 7: return art::kBotFriendly;
    case 9: return art::kBotEnemy;
    case 11: return art::kBotPlayer;
    default: return -1;
  }
}

// The index into the turrets, with -1 for other codes, wrecks and frozen turrets among them.
int TurretSideOfCode(int code) {
  switch (code) {
    case 4: return art::kTurretNeutral;
    case 5: return art::kTurretEnemy;
    case 6: return art::kTurretFriendly;
    default: return -1;
  }
}

// The index into the beacons. The tank codes 7, 9 and 11 lie between these and give -1 here.
int BeaconKindOfCode(int code) {
  switch (code) {
    case 8: return art::kBeaconEnemy;
    case 10: return art::kBeaconFriendly;
    case 12: return art::kBeaconPlayer;
    default: return -1;
  }
}

}  // namespace gb
