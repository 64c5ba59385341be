// Object pictures: tanks and bots, turrets, blocks, bombs, wrecks, frozen
// objects, beacons, laser segments and effects.

#include <string>

#include "art/board_art.hpp"
#include "art/painters.hpp"

namespace gb::art {

// The row number is the armour number: BuildObjectSprites draws row i into armour[i] and into the
// sprite name that ends in i, so moving a row changes what that number shows. Columns run up,
// right, down, left, the order TurretArmour reads. The 14 rows are the 16 combinations of four
// sides less the two extremes: no armour has no picture here, and armour on all four sides is made
// separately as armourAll.
const std::array<std::array<bool, 4>, 14> kArmourSides = {{
    {true, true, false, true},    // 0 up, right, left
    {true, true, true, false},    // 1 up, right, down
    {true, false, true, true},    // 2 up, down, left
    {false, true, true, true},    // 3 right, down, left
    {true, false, false, true},   // 4 up, left
    {true, true, false, false},   // 5 up, right
    {false, false, true, true},   // 6 down, left
    {false, true, true, false},   // 7 right, down
    {false, false, false, true},  // 8 left
    {true, false, false, false},  // 9 up
    {false, false, true, false},  // 10 down
    {false, true, false, false},  // 11 right
    {false, true, false, true},   // 12 left, right
    {true, false, true, false},   // 13 up, down
}};

namespace {

constexpr float kC = 31.5f;  // centre of a 64-pixel cell

// Turns drawing made "facing right" toward another facing while the light
// stays where it is: shapes and fills are sampled in the turned frame.
struct Facing {
  // Quarter turns counter-clockwise on screen, 0 for facing right.
  int turns = 0;
  // Maps a point of the finished picture back into the right-facing drawing, changing x and y in
  // place. With one turn, a point 10 above the centre has offset (0, -10), which becomes (10, 0):
  // the top of the picture shows what was drawn at the front.
  void Local(float& x, float& y) const {
    float dx = x - kC, dy = y - kC;
    for (int i = 0; i < turns; ++i) {
      float nx = -dy, ny = dx;
      dx = nx;
      dy = ny;
    }
    x = kC + dx;
    y = kC + dy;
  }
  // Turns a shape around the cell's centre, the same point that Local turns around, so that shapes
  // and fills stay aligned.
  Sdf operator()(Sdf s) const { return Turn(std::move(s), turns, kC, kC); }
  // A shape turned without its fill would keep details such as the tank's grille in their
  // right-facing place. The result holds copies of both the fill and this Facing, so it does not
  // depend on the local Facing it was made from. Here x and y are the lambda's own copies, which
  // Local may overwrite.
  FillFn fill(FillFn f) const {
    return [f = std::move(f), *this](float x, float y) {
      Local(x, y);
      return f(x, y);
    };
  }
};

// The base style of most painted parts. Callers pass the fill, bevel and shadow, then overwrite
// single fields, such as outlineWidth for small bolts or fillFn for a pattern. The shadow is 0
// unless asked for, so a part set on top of another casts none by default.
Style Part(Rgb fill, float bevel = 3, float shadow = 0) {
  Style s;
  s.fill = fill;
  s.outline = pal::kInk;
  s.outlineWidth = 1.5f;
  s.bevel = bevel;
  s.bevelStrength = 0.45f;
  s.shadow = shadow;
  s.shadowAlpha = 0.4f;
  return s;
}

// Tanks and bots of one side share a colour. Both friendly kinds come through the default, as
// would any other value.
Rgb SideColour(int kind) {
  switch (kind) {
    case kTankPlayer:
    case kBotPlayer: return pal::kPlayer;
    case kTankEnemy:
    case kBotEnemy: return pal::kEnemy;
    default: return pal::kFriendly;
  }
}

// Holds only while the bot kinds are numbered after all the tank kinds. A new tank kind added
// behind them would be drawn as a bot.
bool IsBot(int kind) { return kind >= kBotPlayer; }

// --- Tanks -------------------------------------------------------------------

Canvas TankTread(int kind, int dir) {
  // Treads, body and cannon are separate pictures of the same cell, drawn around the same centre,
  // so that they line up when stacked in that order. A bot gets four wheels in place of tracks and
  // leaves early.
  Facing f{TurnsFor(dir)};
  Canvas c;
  if (IsBot(kind)) {
    Style wheel = Part(Hex(0x2a2c34), 2.5f, 2);
    // The wheel positions mirror each other around 31.5, the cell's centre (18 and 45, 14 and 49),
    // so a quarter turn keeps them balanced.
    for (float x : {18.f, 45.f})
      for (float y : {14.f, 49.f}) {
        Paint(c, f(Circle(x, y, 7)), wheel);
        Fill(c, f(Circle(x, y, 2.5f)), Hex(0x8a93a0));
      }
    return c;
  }
  Style track = Part(Hex(0x2a2c34), 2, 2.5f);
  track.fillFn = f.fill([](float x, float y) {
    (void)y;
    // Links repeat every 6 pixels along the track, dark for the first 1.5. The 64 keeps the
    // argument positive, because fmod keeps the sign of its first operand. At x 2 the remainder is
    // 0 and a dark gap begins; it ends at 3.5.
    float link = std::fmod(x + 64, 6.f);
    return link < 1.5f ? Hex(0x15161c) : Hex(0x3a3d48);
  });
  for (float y : {13.f, 50.f}) Paint(c, f(Box(kC, y, 26, 8, 4)), track);
  // A second pass over both tracks, after they are painted, so that the wheels and their hubs lie
  // on top.
  for (float y : {13.f, 50.f})
    for (float x : {12.f, 24.f, 39.f, 51.f}) {
      Fill(c, f(Circle(x, y, 3.2f)), Hex(0x5d6778));
      Fill(c, f(Circle(x, y, 1.3f)), Hex(0x9aa6b8));
    }
  return c;
}

Canvas TankBody(int kind, int dir) {
  Facing f{TurnsFor(dir)};
  Rgb side = SideColour(kind);
  Canvas c;
  if (IsBot(kind)) {
    // A rounded hexagonal chassis with a sensor bar at the front.
    Style hull = Part(side, 4.5f, 2.5f);
    // Full side colour at y 10, fading to the darker shade at y 54. The y is that of the
    // right-facing drawing, so the gradient turns with the hull.
    hull.fillFn = f.fill([side](float, float y) { return Mix(Shade(side, -0.15f), side, Clamp01(1 - (y - 10) / 44)); });
    Paint(c, f(Offset(Polygon({10, 20, 22, 9, 42, 9, 55, 22, 55, 42, 42, 55, 22, 55, 10, 42}), -1)), hull);
    Style panel = Part(Shade(side, 0.35f), 2);
    Paint(c, f(Box(30, kC, 11, 11, 3)), panel);
    // A dark slot first, then a narrower bright bar inside it. Both sit at x 51, the front of the
    // right-facing drawing.
    Fill(c, f(Box(51, kC, 2.5f, 9, 1.5f)), Hex(0x1a1626));
    Fill(c, f(Box(51, kC, 1.2f, 7, 1)), Hex(0x7fffd4));
    return c;
  }
  Style hull = Part(side, 4, 2.5f);
  hull.fillFn = f.fill([side](float x, float y) {
    // The blend runs from the plain side colour at y 14 to the darker shade at y 50; y 32 gives an
    // even mix. The grille then darkens this result, so its slats follow the gradient.
    Rgb col = Mix(Shade(side, -0.18f), side, Clamp01(1 - (y - 14) / 36));
    // Engine grille at the rear.
    if (x > 12 && x < 19 && y > 22 && y < 42 && std::fmod(y, 4.f) < 1.6f) col = Shade(col, -0.45f);
    return col;
  });
  Paint(c, f(Box(kC, kC, 23, 16, 5)), hull);
  // Front glacis plate and a side stripe.
  Fill(c, f(Box(50, kC, 3, 12, 1.5f)), Shade(side, 0.3f));
  Fill(c, f(Box(kC, 19.5f, 16, 1.2f)), WithAlpha(Hex(0xffffff), 0.35f));
  return c;
}

// Cannon frames: 0-5 idle (a light running round the dome and a charge at
// the muzzle), 6 firing (recoil and flash).
Canvas TankCannon(int kind, int dir, int frame) {
  // Draws only the gun layer, so the body beneath needs no redrawing for a new frame. Bots take
  // the first branch and return; the code after it is for tanks alone.
  Facing f{TurnsFor(dir)};
  Rgb side = SideColour(kind);
  bool firing = frame == 6;
  // Six idle frames split the circle into steps of 60 degrees, so frame 5 leads back into frame 0
  // without a jump. Frame 6 gives a whole turn, so while firing the light on the dome sits where
  // frame 0 has it.
  float phase = static_cast<float>(frame) / 6.f * 2 * kPi;
  Canvas c;
  if (IsBot(kind)) {
    // The hacking antenna: a mast with a dish and a blinking tip.
    float rec = firing ? 0 : 0;
    Style mast = Part(Hex(0xc9d3e0), 1.5f, 1.5f);
    Paint(c, f(Capsule(kC, kC, 50 - rec, kC, 2.4f)), mast);
    Style dish = Part(Shade(side, 0.2f), 2.5f, 2);
    // The overlap of two circles makes a lens from x 19.5 to 33.5, with its rounded edges facing
    // front and rear.
    Paint(c, f(Intersect(Circle(kC - 2, kC, 10), Circle(kC - 12, kC, 14))), dish);
    Rgb tip = Hex(0x7fffd4);
    // Idle brightness swings between 1 at frame 0 and 0.35 at frame 3, so the tip never goes fully
    // dark. Firing holds it at 1.
    float on = firing ? 1.f : 0.35f + 0.65f * (0.5f + 0.5f * std::cos(phase));
    Glow(c, f(Circle(52, kC, 3)), WithAlpha(tip, 0.7f * on), firing ? 14.f : 7.f);
    Fill(c, f(Circle(52, kC, 3)), Mix(Shade(tip, -0.5f), tip, on));
    if (firing)
      for (int i = 0; i < 6; ++i) {
        // Six short rays, 60 degrees apart, from 5 to 9 pixels around the antenna's tip.
        float a = static_cast<float>(i) * kPi / 3;
        Fill(c, f(Capsule(52 + std::cos(a) * 5, kC + std::sin(a) * 5, 52 + std::cos(a) * 9, kC + std::sin(a) * 9, 0.9f)),
             tip);
      }
    return c;
  }
  // On firing the muzzle moves back by the full 4 pixels and the barrel by half of that, so the
  // muzzle slides along the barrel.
  float recoil = firing ? 4.f : 0.f;
  Style barrel = Part(Hex(0xb4bfcf), 1.5f, 1.5f);
  barrel.fillFn = f.fill([](float x, float y) {
    (void)x;
    return Mix(Hex(0xdfe6ef), Hex(0x7d889a), Clamp01((y - 28) / 8));
  });
  Paint(c, f(Box(45 - recoil / 2, kC, 15, 3.6f, 1.5f)), barrel);
  Paint(c, f(Box(58 - recoil, kC, 2.5f, 4.8f, 1)), Part(Hex(0x8a93a0), 1));
  Style dome = Part(Shade(side, 0.12f), 5, 2);
  // Painted after the barrel, whose rear end starts at x 30 when idle and must disappear under the
  // dome.
  Paint(c, f(Circle(kC - 1, kC, 12)), dome);
  // Hatch on the dome.
  Fill(c, f(Circle(kC - 4, kC, 4.2f)), Shade(side, -0.35f));
  Fill(c, f(Circle(kC - 4.6f, kC - 0.6f, 3)), Shade(side, 0.25f));
  // Idle light circling the dome.
  float lx = kC - 1 + std::cos(phase) * 8.5f, ly = kC + std::sin(phase) * 8.5f;
  // The light circles at 8.5 pixels, inside the dome's radius of 12. Since y grows downward, a
  // growing angle carries it clockwise.
  Glow(c, f(Circle(lx, ly, 1.5f)), Hex(0xfff2a8, 0.8f), 4);
  // Muzzle charge or flash.
  Rgb laser = pal::kLaser[kind == kTankPlayer ? 1 : (kind == kTankEnemy ? 0 : 2)];
  if (firing) {
    Glow(c, f(Circle(62 - recoil, kC, 3)), WithAlpha(laser, 0.9f), 12);
    Fill(c, f(Circle(62 - recoil, kC, 3.5f)), Hex(0xffffff));
  } else {
    // The charge starts at half brightness, peaks at about 0.93 in frames 1 and 2, and sinks to
    // about 0.07 in frames 4 and 5.
    float on = 0.5f + 0.5f * std::sin(phase);
    Fill(c, f(Circle(60.5f, kC, 1.6f)), Mix(Shade(laser, -0.5f), laser, on));
  }
  return c;
}

// --- Frozen and wrecked looks --------------------------------------------------

Canvas Frozen(Canvas c, uint32_t seed) {
  // Works on its own copy of the picture and returns it. The recolouring keeps each pixel's alpha,
  // so the silhouette and its soft edges survive; fully transparent pixels are passed through.
  c.Map([](Rgb p) {
    if (p.a <= 0) return p;
    float l = 0.3f * p.r + 0.55f * p.g + 0.15f * p.b;
    // Brightness picks a tone between deep and pale ice. The factor 1.2 lifts it, so anything
    // above about 0.83 is already the palest tone. The next step mixes in 70 percent of this,
    // which leaves a hint of the side's colour.
    Rgb ice = Mix(Hex(0x4f8fc0), Hex(0xe8f8ff), Clamp01(l * 1.2f));
    return WithAlpha(Mix(p, ice, 0.7f), p.a);
  });
  // The seed fixes where the flecks fall. Callers pass one seed for the layers of an object, so
  // the fleck positions agree between its layers.
  Rng rng(seed);
  Canvas frost(64, 64);
  for (int i = 0; i < 10; ++i) {
    float x = rng.Uniform(8, 56), y = rng.Uniform(8, 56);
    Fill(frost, Circle(x, y, rng.Uniform(1, 2.6f)), Hex(0xffffff, 0.9f));
  }
  // The flecks were drawn on a separate canvas so that they can be masked here: they land only
  // where the object is more than half opaque, and none floats beside it.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (c.at(x, y).a > 0.5f) c.Blend(x, y, frost.at(x, y));
  return c;
}

// The same method as Frozen, with soot instead of ice: 80 percent of a grey-brown tone chosen by
// brightness, alpha unchanged, then marks masked to the object.
Canvas Wrecked(Canvas c, uint32_t seed) {
  c.Map([](Rgb p) {
    if (p.a <= 0) return p;
    float l = 0.3f * p.r + 0.55f * p.g + 0.15f * p.b;
    Rgb soot = Mix(Hex(0x1c1a1e), Hex(0x6a6058), l);
    return WithAlpha(Mix(p, soot, 0.8f), p.a);
  });
  Rng rng(seed);
  for (int i = 0; i < 3; ++i) {
    float x = rng.Uniform(16, 48), y = rng.Uniform(16, 48);
    // A fresh canvas for every scorch mark, because its glow spreads past the object and has to be
    // clipped by the loop below before it is blended in.
    Canvas spot(64, 64);
    Glow(spot, Circle(x, y, 2), Hex(0x0a0808, 0.7f), rng.Uniform(5, 9));
    for (int py = 0; py < 64; ++py)
      for (int px = 0; px < 64; ++px)
        if (c.at(px, py).a > 0.5f) c.Blend(px, py, spot.at(px, py));
  }
  return c;
}

// A translucent block of ice behind a frozen object.
Canvas IceCube() {
  // Drawn first, with the frozen object laid on top. The fill is only 55 to 60 percent opaque, so
  // the ground shows through around the object. At 29 pixels from the centre it nearly fills the
  // cell.
  Canvas c;
  Style ice;
  ice.fillFn = [](float x, float y) { return Mix(Hex(0x9fdcf7, 0.55f), Hex(0xe8f8ff, 0.6f), Fbm(x, y, 2, 64, 1200, 2)); };
  ice.outline = Hex(0x3f7fae, 0.9f);
  ice.outlineWidth = 1.5f;
  ice.bevel = 5;
  ice.bevelStrength = 0.5f;
  ice.shadow = 2;
  Paint(c, Box(kC, kC, 29, 29, 7), ice);
  return c;
}

// --- Turrets -----------------------------------------------------------------

Rgb TurretColour(int side) {
  // Neutral is the fallback for a value that is neither enemy nor friendly.
  return side == kTurretEnemy ? pal::kEnemy : (side == kTurretFriendly ? pal::kFriendly : pal::kNeutral);
}

// The base has no facing: armour and cannons are layers of their own, so one base serves any mix
// of them.
Canvas TurretBase(int side) {
  Rgb col = TurretColour(side);
  Canvas c;
  Style plate = Part(Hex(0x59627c), 4, 2.5f);
  Paint(c, Offset(Polygon({20, 6, 44, 6, 58, 20, 58, 44, 44, 58, 20, 58, 6, 44, 6, 20}), -1.5f), plate);
  Style core = Part(col, 5, 2);
  Paint(c, Circle(kC, kC, 13), core);
  Fill(c, Circle(kC, kC, 5), Shade(col, -0.4f));
  Fill(c, Circle(kC - 1, kC - 1, 3), Shade(col, 0.35f));
  for (int i = 0; i < 4; ++i) {
    // Bolts on the diagonals, 19 pixels out, which leaves them clear of the core with its radius
    // of 13.
    float a = kPi / 4 + static_cast<float>(i) * kPi / 2;
    Fill(c, Circle(kC + std::cos(a) * 19, kC + std::sin(a) * 19, 1.8f), Hex(0xaab6c8));
  }
  return c;
}

// Cannon on one side (0 up, 1 right, 2 down, 3 left), frames as for tanks.
Canvas TurretCannon(int side, int cannonSide, int frame) {
  static constexpr int kDir[4] = {1, 2, 0, 3};  // side -> direction code
  // The mask keeps the table index within 0 to 3. Sides count clockwise from up, while TurnsFor
  // takes a direction code, so the table must translate: side 1, right, is code 2.
  Facing f{TurnsFor(kDir[cannonSide & 3])};
  bool firing = frame == 6;
  float phase = static_cast<float>(frame) / 6.f * 2 * kPi;
  // As on the tanks, the barrel moves by half the recoil while the flash moves by all of it.
  float recoil = firing ? 3 : 0;
  Canvas c;
  Style mount = Part(Hex(0x7d889a), 2.5f, 1.5f);
  Paint(c, f(Box(44, kC, 5, 7, 2)), mount);
  Style barrel = Part(Hex(0xc9d3e0), 1.5f, 1.5f);
  Paint(c, f(Box(53 - recoil / 2, kC, 8, 3, 1.2f)), barrel);
  Rgb laser = pal::kLaser[side == kTurretEnemy ? 0 : 2];
  if (firing) {
    Glow(c, f(Circle(61 - recoil, kC, 2.5f)), WithAlpha(laser, 0.9f), 9);
    Fill(c, f(Circle(61 - recoil, kC, 3)), Hex(0xffffff));
  } else {
    float on = 0.5f + 0.5f * std::sin(phase);
    // When idle the charge glows on the mount, not at the muzzle. It uses the same sine as the
    // tanks, so both pulse alike for the same frame number.
    Fill(c, f(Box(44, kC, 1.5f, 4, 0.8f)), Mix(Shade(laser, -0.6f), laser, on));
  }
  return c;
}

// Paints a plate for every side set in `sides`, ordered up, right, down, left as in kArmourSides.
// With no side set the canvas stays empty. The plate is designed once for the right side and
// turned into place.
Canvas TurretArmour(const std::array<bool, 4>& sides) {
  static constexpr int kDir[4] = {1, 2, 0, 3};
  Canvas c;
  for (int s = 0; s < 4; ++s) {
    if (!sides[static_cast<std::size_t>(s)]) continue;
    Facing f{TurnsFor(kDir[s])};
    Style plate = Part(Hex(0x8592aa), 3.5f, 2);
    plate.fillFn = f.fill([](float x, float y) {
      (void)x;
      return Mix(Hex(0xb6c2d6), Hex(0x6c7890), Clamp01((y - 8) / 48));
    });
    // A ring around a point 20 pixels behind the centre gives a gently curved plate: its middle
    // line crosses at x 52.5. The box cuts away the rest of the ring and limits the plate to 25
    // pixels either way.
    Paint(c, f(Intersect(Ring(kC - 20, kC, 41, 9), Box(56, kC, 8, 25))), plate);
    Fill(c, f(Circle(57, kC - 14, 1.6f)), Hex(0xe0e7f0));
    Fill(c, f(Circle(57, kC + 14, 1.6f)), Hex(0xe0e7f0));
  }
  return c;
}

// --- Blocks ------------------------------------------------------------------

Canvas WoodFace(float hw, Rgb tint = Hex(0xffffff)) {
  Canvas c;
  Style box = Part(Hex(0xa8743f), 3.5f, 3);
  box.fillFn = [tint](float x, float y) {
    // Planks are 11 pixels high, with a dark seam in the first 1.2. The added 64 keeps fmod's
    // argument positive and puts the first seam of the cell at y 2.
    float plank = std::fmod(y + 64, 11.f);
    // Scaling x by 0.2 stretches the noise along the plank like grain. The seed changes every 11
    // rows, so the grain does not run on from plank to plank.
    Rgb col = Mix(Hex(0x8f5c30), Hex(0xc48a4f), PeriodicNoise(x * 0.2f, y, 16, 64, 1300 + static_cast<uint32_t>(y / 11)));
    if (plank < 1.2f) col = Shade(col, -0.45f);
    // The tint multiplies each channel, so the default white leaves the wood unchanged.
    return Rgb{col.r * tint.r, col.g * tint.g, col.b * tint.b, 1};
  };
  Paint(c, Box(kC, kC, hw, hw, 3), box);
  Style frame = Part(Hex(0x7a4a24), 2);
  // A smaller box cut from the full one leaves a border 5 pixels wide. The brace comes next and is
  // clipped 3 pixels inside the edge, so its round ends stay within the frame.
  Paint(c, Subtract(Box(kC, kC, hw, hw, 3), Box(kC, kC, hw - 5, hw - 5, 1)), frame);
  Paint(c, Intersect(Capsule(kC - hw + 4, kC - hw + 4, kC + hw - 4, kC + hw - 4, 3), Box(kC, kC, hw - 3, hw - 3)), frame);
  return c;
}

Canvas SteelFace(float hw) {
  Canvas c;
  Style box = Part(Hex(0x4b5366), 5.5f, 3.5f);
  box.fillFn = [](float x, float y) { return Mix(Hex(0x3d4454), Hex(0x5f6a80), Fbm(x, y, 2, 64, 1310, 3)); };
  Paint(c, Box(kC, kC, hw, hw, 4), box);
  Style inner = Part(Hex(0x6a7590), 2.5f);
  Paint(c, Box(kC, kC, hw - 8, hw - 8, 2), inner);
  // Rivets sit 5 pixels inside each corner and follow the block's size: with hw 27 they are at 9.5
  // and 53.5.
  for (float px : {kC - hw + 5, kC + hw - 5})
    for (float py : {kC - hw + 5, kC + hw - 5}) {
      Style r = Part(Hex(0xc9d3e0), 2);
      r.outlineWidth = 0.8f;
      Paint(c, Circle(px, py, 2.6f), r);
    }
  // Heavy: an anvil, stamped in gold (a weight with a ring on top reads as
  // a padlock at board size). Its horn points left; y grows downward here.
  Style w = Part(Hex(0xf2c14e), 1.5f);
  w.outlineWidth = 1.2f;
  // The three pieces overlap vertically (the waist spans -3.5 to 7.5 around the centre, the face
  // ends at -2, the foot starts at 5), and joining them before painting gives a single outline
  // with no lines between them.
  const Sdf anvil = Union(Union(Polygon({kC - 15, kC - 8, kC + 11, kC - 8, kC + 11, kC - 2, kC - 5, kC - 2}),  // face and horn
                                Box(kC + 3, kC + 2, 4, 5.5f)),                                               // waist
                          Box(kC + 3, kC + 8, 9.5f, 3, 0.8f));                                               // foot
  Paint(c, anvil, w);
  return c;
}

Canvas GlassFace(float hw, Rgb tint) {
  Canvas c;
  Style g;
  g.fillFn = [tint](float x, float y) {
    // Both ends of the blend are translucent, 0.75 and 0.85. The blend runs diagonally: the centre
    // is about even, and the point 20 pixels up and left of it reaches the light end. Noise adds
    // small streaks.
    Rgb col = Mix(WithAlpha(Shade(tint, -0.35f), 0.75f), WithAlpha(Shade(tint, 0.45f), 0.85f),
                  Clamp01(0.5f + (kC - y + kC - x) / 80 + 0.2f * Fbm(x, y, 2, 64, 1320, 2)));
    return col;
  };
  g.outline = Shade(tint, -0.65f);
  g.outlineWidth = 1.6f;
  g.bevel = 6;
  g.bevelStrength = 0.55f;
  g.shadow = 3;
  Paint(c, Box(kC, kC, hw, hw, 5), g);
  // Glints.
  Fill(c, Capsule(kC - hw + 7, kC - 4, kC - 4, kC - hw + 7, 1.6f), Hex(0xffffff, 0.8f));
  Fill(c, Capsule(kC - hw + 7, kC + 4, kC + 4, kC - hw + 7, 0.9f), Hex(0xffffff, 0.5f));
  // Small cracks: a laser breaks it.
  Fill(c, Capsule(kC + 6, kC + 4, kC + 12, kC + 10, 0.7f), Shade(tint, -0.6f));
  Fill(c, Capsule(kC + 12, kC + 10, kC + 10, kC + 16, 0.7f), Shade(tint, -0.6f));
  Fill(c, Capsule(kC + 12, kC + 10, kC + 17, kC + 11, 0.7f), Shade(tint, -0.6f));
  return c;
}

// Anchored objects stand on a bolted plate with chocks at its corners.
void AnchorPlate(Canvas& c) {
  // Paints straight onto the caller's canvas, so it has to come before the object's face, which
  // would otherwise be hidden.
  Style plate = Part(Hex(0x2e3340), 2.5f, 2.5f);
  Paint(c, Box(kC, kC, 30, 30, 3), plate);
  Style bolt = Part(Hex(0xf2c14e), 2);
  bolt.outlineWidth = 1;
  for (float px : {5.5f, 57.5f})
    for (float py : {5.5f, 57.5f}) {
      Paint(c, Circle(px, py, 3.2f), bolt);
      Fill(c, Capsule(px - 1.8f, py, px + 1.8f, py, 0.6f), pal::kInk);
    }
}

// Floating objects wear an orange float collar.
void FloatCollar(Canvas& c, float hw) {
  Style collar = Part(Hex(0xf07a2a), 3.5f, 2.5f);
  collar.fillFn = [](float x, float y) {
    // Eight sectors, white and orange in turn. The 4 pi makes the angle positive for fmod, and the
    // quarter pi shifts the pattern. An angle of -pi/8 leaves pi/8, less than pi/4, and is white;
    // pi/8 leaves 3 pi/8 and is orange.
    float a = std::atan2(y - kC, x - kC);
    return std::fmod(a + 4 * kPi + kPi / 4, kPi / 2) < kPi / 4 ? Hex(0xf7f3ea) : Hex(0xf07a2a);
  };
  // The hole is one pixel smaller than the face, so the face drawn later overlaps the collar and
  // no gap shows between them.
  Paint(c, Subtract(Box(kC, kC, hw + 6, hw + 6, 10), Box(kC, kC, hw - 1, hw - 1, 4)), collar);
}

void BridgeMark(Canvas& c, Rgb col) {
  // An arch over waves.
  Style arch = Part(col, 1.5f);
  arch.outlineWidth = 1;
  // The box ends at 7 below the centre, exactly the height of the ring's own centre, so only the
  // upper half of the ring remains as an arch.
  Paint(c, Intersect(Ring(kC, kC + 7, 11, 4), Box(kC, kC - 1, 15, 8)), arch);
  Paint(c, Box(kC, kC - 5, 16, 2, 1), arch);
  Fill(c, Capsule(kC - 10, kC + 10, kC - 4, kC + 8, 1.2f), Hex(0x7fd0ff));
  Fill(c, Capsule(kC - 2, kC + 10, kC + 4, kC + 8, 1.2f), Hex(0x7fd0ff));
  Fill(c, Capsule(kC + 6, kC + 10, kC + 11, kC + 8, 1.2f), Hex(0x7fd0ff));
}

// Splitter: a prism with ports on its open sides. `lit` is a laser colour
// index to light it with, or -1.
Canvas SplitterFace(const std::array<bool, 4>& open, int lit) {
  // Beware the side order: `open` runs top, bottom, right, left, unlike the up, right, down, left
  // of the turret armour. kPort gives the unit step toward each side in that same order.
  Canvas c;
  // Side order 0 top, 1 bottom, 2 right, 3 left.
  static constexpr float kPort[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  // Unlit, the light is a pale blue. A lit value indexes kLaser directly, so it must be a valid
  // colour index.
  Rgb glow = lit >= 0 ? pal::kLaser[lit] : Hex(0xcfe0ff);
  // The housing has a wide gap on every open side.
  Sdf housing = Box(kC, kC, 25, 25, 5);
  for (int s = 0; s < 4; ++s)
    if (open[static_cast<std::size_t>(s)]) {
      bool vert = kPort[s][1] != 0;
      // Cut 24 pixels out and reaching 9 to either side, the gap runs from 15 to 33, right through
      // the housing's edge at 25. The sizes swap with the direction, so the gap is 16 wide across
      // the beam.
      housing = Subtract(housing, Box(kC + kPort[s][0] * 24, kC + kPort[s][1] * 24, vert ? 8 : 9, vert ? 9 : 8, 1.5f));
    }
  Paint(c, housing, Part(Hex(0x3d3a52), 4, 3));
  // A second pass, after the housing is painted, since beams and bars must lie over it.
  for (int s = 0; s < 4; ++s) {
    bool vert = kPort[s][1] != 0;
    // Beams end 27 pixels out, 2 beyond the housing, so that they visibly leave it.
    float ex = kC + kPort[s][0] * 27, ey = kC + kPort[s][1] * 27;
    if (open[static_cast<std::size_t>(s)]) {
      // A channel of light from the prism out through the gap.
      Sdf beam = Capsule(kC, kC, ex, ey, 3);
      Glow(c, beam, WithAlpha(glow, lit >= 0 ? 0.8f : 0.45f), 5);
      Fill(c, beam, Mix(glow, Hex(0xffffff), 0.4f));
    } else {
      // A closed side carries a heavy bar.
      Paint(c, Box(kC + kPort[s][0] * 21, kC + kPort[s][1] * 21, vert ? 14 : 3, vert ? 3 : 14, 1), Part(Hex(0x8a86a8), 2));
    }
  }
  if (lit >= 0) Glow(c, Circle(kC, kC, 9), WithAlpha(glow, 0.8f), 20);
  Style prism;
  prism.fillFn = [glow, lit](float x, float y) {
    // Runs from light at the lower left to dark at the upper right, reaching the ends where x and
    // y differ by 20.
    float t = Clamp01((x - y + 20) / 40);
    Rgb base = lit >= 0 ? Mix(glow, Hex(0xffffff), 0.35f) : Hex(0xbcd4ff);
    return Mix(Shade(base, 0.5f), Shade(base, -0.3f), t);
  };
  prism.outline = pal::kInk;
  prism.outlineWidth = 1.3f;
  prism.bevel = 3;
  // Painted last, to cover the place where the beams meet.
  Paint(c, Polygon({kC, kC - 12, kC + 12, kC, kC, kC + 12, kC - 12, kC}), prism);
  return c;
}

Canvas Bomb(int kind) {  // 0 yellow, 1 red, 2 ice
  Rgb body = kind == 0 ? Hex(0xf2c14e) : (kind == 1 ? Hex(0xe0392e) : Hex(0x8fd8ff));
  Canvas c;
  // The halo goes under the shell, so only the part outside it shows.
  if (kind == 1) Glow(c, Circle(kC, kC + 3, 19), Hex(0xff5a2a, 0.5f), 10);
  Style shell = Part(body, 7, 3);
  shell.bevelStrength = 0.55f;
  Paint(c, Circle(kC, kC + 3, 19), shell);
  // Cap and fuse.
  Style cap = Part(Hex(0x5d6778), 2);
  Paint(c, Box(kC, kC - 16, 7, 4, 1.5f), cap);
  if (kind == 1) {
    Fill(c, Capsule(kC, kC - 20, kC + 6, kC - 26, 1.5f), Hex(0x3a2a20));
    Glow(c, Circle(kC + 7, kC - 27, 2), Hex(0xffd34d, 0.95f), 7);
    Fill(c, Circle(kC + 7, kC - 27, 2.2f), Hex(0xffffff));
  } else if (kind == 0) {
    // Safety pin: this one is not armed.
    Fill(c, Ring(kC + 9, kC - 18, 4, 1.6f), Hex(0xc9d3e0));
  }
  // Band and symbol.
  Fill(c, Intersect(Circle(kC, kC + 3, 17.5f), Box(kC, kC + 3, 20, 3)), Shade(body, -0.35f));
  if (kind == 2) {
    // Three bars through the centre at 0, 60 and 120 degrees make a six-armed snowflake.
    for (int i = 0; i < 3; ++i) {
      float a = static_cast<float>(i) * kPi / 3;
      Fill(c, Capsule(kC - std::cos(a) * 9, kC + 3 - std::sin(a) * 9, kC + std::cos(a) * 9, kC + 3 + std::sin(a) * 9, 1.5f),
           Hex(0xffffff));
    }
  } else {
    Style sk = Part(Hex(0x1a1626), 1);
    Fill(c, Circle(kC, kC + 3, 6.5f), kind == 1 ? Hex(0xffe9a0) : Hex(0x4a3a10));
    // A bar that narrows downward, with a dot below it: an exclamation mark.
    Fill(c, Polygon({kC - 2, kC - 2, kC + 2, kC - 2, kC + 1.2f, kC + 6, kC - 1.2f, kC + 6}),
         kind == 1 ? Hex(0xa01810) : Hex(0xf2c14e));
    Fill(c, Circle(kC, kC + 8, 1.4f), kind == 1 ? Hex(0xa01810) : Hex(0xf2c14e));
  }
  Fill(c, Circle(kC - 7, kC - 4, 3.5f), Hex(0xffffff, 0.55f));
  return c;
}

// Builds the picture in layers, from bottom to top: anchor plate, float collar, face, bridge mark,
// pulsing lamp. Flags can combine, and each adds its own layer. Only the pulse depends on
// animFrame, so blocks that are not animated look the same for any frame.
Canvas OrdinaryBlock(const BlockLook& b, int animFrame) {
  Canvas c;
  // Floating outranks heavy here, which leaves room for the collar: 20 plus its 6 pixels is still
  // inside the cell.
  float hw = b.floating ? 20.f : (b.heavy ? 27.f : 24.f);
  if (b.immovable) {
    AnchorPlate(c);
    // A face wider than this would cover the bolts in the plate's corners, which lie 26 pixels
    // from the centre.
    hw = std::min(hw, 23.f);
  }
  Canvas face;
  // The first match decides the face: splitter, glass, steel, stone, then wood. A heavy block that
  // is also immovable therefore shows steel, and its anchor plate tells it apart.
  if (b.splitter) face = SplitterFace(b.splitSides, -1);
  else if (b.destroyable) face = GlassFace(hw, b.floating ? Hex(0xbfeaff) : (b.immovable ? Hex(0xc79cff) : Hex(0x8fe0e8)));
  else if (b.heavy) face = SteelFace(hw);
  else if (b.immovable) {
    Style stone = Part(Hex(0x6f6a74), 6, 3);
    stone.fillFn = [](float x, float y) { return Mix(Hex(0x5a5560), Hex(0x8a8592), Fbm(x, y, 3, 64, 1400, 3)); };
    Paint(face, Box(kC, kC, hw, hw, 4), stone);
    Fill(face, Box(kC, kC, hw - 8, hw - 8, 2), Hex(0x000000, 0.12f));
  } else {
    face = WoodFace(hw);
  }
  if (b.floating) FloatCollar(c, hw);
  c.Draw(face);
  if (b.bridge) BridgeMark(c, b.heavy ? Hex(0xf2c14e) : Hex(0xe8d2a8));
  if (b.animated) {
    // Four frames make one pulse: 0.5, 1, 0.5, 0, then again from the start.
    float on = 0.5f + 0.5f * std::sin(static_cast<float>(animFrame) * kPi / 2);
    Glow(c, Circle(kC, kC, 6), Hex(0xffe14a, 0.5f + 0.4f * on), 12 + 6 * on);
    Fill(c, Circle(kC, kC, 5 + on * 1.5f), Mix(Hex(0xffb020), Hex(0xffffff), on));
  }
  return c;
}

// --- Beacons -----------------------------------------------------------------

Canvas Beacon(int kind, int frame) {  // frame 0, 1 on; 2 off
  // The kind sets the outline as well as the colour: a triangle for the enemy, a disc for
  // friendly, a star for the rest, so beacons differ even when their lamps are off.
  Rgb col = kind == kBeaconEnemy ? pal::kEnemy : (kind == kBeaconFriendly ? pal::kFriendly : Hex(0xf2c14e));
  bool on = frame < 2;
  Canvas c;
  Style base = Part(Hex(0x4b5366), 3.5f, 3);
  if (kind == kBeaconEnemy) Paint(c, Offset(Polygon({kC, 9, 57, 55, 6, 55}), -1), base);
  else if (kind == kBeaconFriendly) Paint(c, Circle(kC, kC + 2, 25), base);
  else {
    std::vector<float> star;
    for (int i = 0; i < 10; ++i) {
      float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
      float r = i % 2 == 0 ? 29.f : 13.f;
      // Coordinates go in as x, y pairs, so these two pushes must stay together and in this order.
      // The star is centred 2 pixels below the middle of the cell.
      star.push_back(kC + std::cos(a) * r);
      star.push_back(kC + 2 + std::sin(a) * r);
    }
    Paint(c, Offset(Polygon(star), -0.5f), base);
  }
  Style ring = Part(Shade(col, on ? 0.f : -0.55f), 2);
  Paint(c, Ring(kC, kC + 4, 12, 4), ring);
  if (on) {
    // The two lit frames form a ripple: a strong ring at 16 pixels, then a fainter one at 22.
    float r = frame == 0 ? 16.f : 22.f;
    Glow(c, Circle(kC, kC + 4, 7), WithAlpha(col, 0.85f), r);
    Fill(c, Ring(kC, kC + 4, r, 1.6f), WithAlpha(Shade(col, 0.5f), frame == 0 ? 0.8f : 0.45f));
  }
  Style lamp;
  lamp.fillFn = [col, on](float x, float y) {
    // The highlight's centre lies 2 pixels left of and above the lamp's own, which makes the flat
    // disc look round.
    float d = std::hypot(x - kC + 2, y - kC - 2) / 8;
    Rgb lit = on ? Mix(Hex(0xffffff), col, Clamp01(d)) : Mix(Hex(0x5a5e6a), Hex(0x2a2c34), Clamp01(d));
    return lit;
  };
  lamp.outline = pal::kInk;
  lamp.outlineWidth = 1.3f;
  Paint(c, Circle(kC, kC + 4, 7), lamp);
  return c;
}

// --- Lasers and effects ------------------------------------------------------

Canvas LaserCore(int colour, bool half) {
  // A half segment covers just the left half of a cell and has its tip at the right.
  // BuildObjectSprites gives it a pivot on the right edge to match.
  Canvas c(half ? 32 : 64, 64);
  Rgb col = pal::kLaser[colour];
  float thick = colour == 1 ? 3.2f : 2.6f;
  float end = half ? 32.f : 64.f;
  c.FillWith([&](float x, float y) {
    float d = std::fabs(y - 32);
    // Near the tip the distance is taken from a point instead of the beam's axis, which rounds the
    // end. The left end stays straight, as do both ends of a full segment, so that neighbours
    // join.
    if (half && x > end - thick) d = std::hypot(x - (end - thick), y - 32);
    // Two falloffs share the distance: `core` whitens the middle, `edge` sets the alpha. For a
    // thickness of 2.6 the white fades from 0.91 to 2.6, and the beam itself vanishes between 2.6
    // and 5.1.
    float core = 1 - Smooth(thick * 0.35f, thick, d);
    float edge = 1 - Smooth(thick, thick + 2.5f, d);
    Rgb out = Mix(col, Hex(0xffffff), core * (colour == 1 ? 0.9f : 0.75f));
    return WithAlpha(out, Clamp01(edge));
  });
  return c;
}

Canvas LaserGlow(int colour, bool half) {
  Canvas c(half ? 32 : 64, 64);
  Rgb col = pal::kLaser[colour];
  float width = colour == 1 ? 13.f : 11.f;
  float end = half ? 32.f : 64.f;
  c.FillWith([&](float x, float y) {
    float d = std::fabs(y - 32);
    if (half && x > end - 2) d = std::hypot(x - (end - 2), y - 32);
    // A bell curve whose spread is width / 2.5, so 5.2 for colour 1 and 4.4 for the others. It
    // peaks on the axis, where the next line gives alpha 0.7, and is practically zero at the
    // canvas's top and bottom.
    float a = std::exp(-(d * d) / (2 * (width / 2.5f) * (width / 2.5f)));
    return WithAlpha(col, a * 0.7f);
  });
  return c;
}

Canvas Burst(int frame, int frames, bool ice, uint32_t seed) {
  // Frame 0 is the full, bright ball that the growing effect shows; later
  // frames burn down into smoke.
  float t = 0.25f + 0.75f * static_cast<float>(frame) / static_cast<float>(frames);
  Canvas c;
  // Frames of one blast are made with the same seed and draw the same count of numbers in the same
  // order, so the puffs keep their places and grow. A draw that happened in some frames only would
  // make them jump.
  Rng rng(seed);
  Rgb outer = ice ? Hex(0x5fb8f0) : Hex(0xe0461e), mid = ice ? Hex(0xbfeaff) : Hex(0xffa12a),
      inner = ice ? Hex(0xffffff) : Hex(0xfff0a0);
  float r = 14 + 12 * t;
  // A ragged fireball (or frost cloud) made of overlapping puffs.
  for (int i = 0; i < 9; ++i) {
    float a = static_cast<float>(i) * 2 * kPi / 9 + rng.Uniform(-0.3f, 0.3f);
    float pr = r * rng.Uniform(0.45f, 0.65f), dist = r * rng.Uniform(0.35f, 0.6f);
    Style puff;
    // Fire darkens toward soot as it ages; ice keeps its colour. Both turn slightly transparent.
    puff.fill = Mix(outer, Hex(0x2a1a18), ice ? 0.f : t * 0.5f);
    puff.fill.a = 1 - t * 0.35f;
    Paint(c, Circle(kC + std::cos(a) * dist, kC + std::sin(a) * dist, pr), puff);
  }
  Glow(c, Circle(kC, kC, r * 0.5f), WithAlpha(mid, 0.9f * (1.1f - t)), r * 0.6f);
  // The bright heart shrinks while the cloud grows: its radius goes from about 8.9 in frame 0 to
  // 5.1 in frame 3, as r rises from 17 to 23.75.
  Fill(c, Circle(kC, kC, r * 0.55f * (1.2f - t)), WithAlpha(mid, 0.95f));
  Fill(c, Circle(kC, kC, r * 0.3f * (1.2f - t)), WithAlpha(inner, 0.95f));
  // Sparks or shards flying out.
  for (int i = 0; i < 8; ++i) {
    // The cap keeps the tips inside the cell, whose edge is 31.5 from the centre.
    float a = rng.Uniform(0, 2 * kPi), d0 = r * 0.8f, d1 = std::min(30.f, r * 1.15f);
    Rgb sc = ice ? Hex(0xe8f8ff) : Hex(0xffd34d);
    if (ice)
      Fill(c, Polygon({kC + std::cos(a) * d1, kC + std::sin(a) * d1, kC + std::cos(a + 0.12f) * d0,
                       kC + std::sin(a + 0.12f) * d0, kC + std::cos(a - 0.12f) * d0, kC + std::sin(a - 0.12f) * d0}),
           WithAlpha(sc, 1 - t * 0.5f));
    else
      Fill(c, Capsule(kC + std::cos(a) * d0, kC + std::sin(a) * d0, kC + std::cos(a) * d1, kC + std::sin(a) * d1, 1.2f),
           WithAlpha(sc, 1 - t * 0.5f));
  }
  return c;
}

Canvas SmallBurst(int kind) {  // 0 sparks, 1 brick dust, 2 ice shards
  Canvas c;
  // A fixed seed per kind, so every run makes the same picture. Reordering the draws below would
  // change it.
  Rng rng(1500 + static_cast<uint32_t>(kind));
  // Dust is a pale cloud with brick chips painted over it, and skips the flash that sparks and ice
  // share.
  if (kind == 1) {
    for (int i = 0; i < 7; ++i) {
      float a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(4, 14);
      Fill(c, Circle(kC + std::cos(a) * d, kC + std::sin(a) * d, rng.Uniform(5, 9)), Hex(0xc9b39a, 0.75f));
    }
    for (int i = 0; i < 9; ++i) {
      float a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(10, 24), s = rng.Uniform(2, 3.5f);
      float x = kC + std::cos(a) * d, y = kC + std::sin(a) * d;
      Paint(c, Box(x, y, s, s * 0.7f, 0.5f), Part(pal::kBrick, 1));
    }
    return c;
  }
  Rgb col = kind == 0 ? Hex(0xffc24a) : Hex(0xe8f8ff);
  Glow(c, Circle(kC, kC, 5), WithAlpha(kind == 0 ? Hex(0xff7a2a) : Hex(0x8fd8ff), 0.8f), 16);
  for (int i = 0; i < 10; ++i) {
    // Rays are spaced 36 degrees apart and jittered by up to 0.2 radians, about 11 degrees. Two
    // neighbours thus cannot swap or overlap.
    float a = static_cast<float>(i) * 2 * kPi / 10 + rng.Uniform(-0.2f, 0.2f);
    float d0 = rng.Uniform(6, 10), d1 = rng.Uniform(16, 26);
    if (kind == 0) {
      Fill(c, Capsule(kC + std::cos(a) * d0, kC + std::sin(a) * d0, kC + std::cos(a) * d1, kC + std::sin(a) * d1, 1.3f), col);
    } else {
      float x = kC + std::cos(a) * d1 * 0.8f, y = kC + std::sin(a) * d1 * 0.8f;
      Paint(c, Polygon({x + std::cos(a) * 5, y + std::sin(a) * 5, x + std::cos(a + 1.8f) * 2.5f, y + std::sin(a + 1.8f) * 2.5f,
                        x + std::cos(a - 1.8f) * 2.5f, y + std::sin(a - 1.8f) * 2.5f}),
            Part(col, 1));
    }
  }
  Fill(c, Circle(kC, kC, 5), Hex(0xffffff, 0.95f));
  return c;
}

// A blast's glare: white at the heart, through yellow to nothing.
Canvas Glare() {
  Canvas c;
  c.FillWith([](float x, float y) {
    const float d = std::hypot(x - kC, y - kC) / 31.5f;
    const float a = Clamp01(1 - d);
    // The colour whitens with the square of `a`, while the alpha follows a smooth step: 0.5
    // halfway out, and level at the rim, so no edge shows where the glare ends.
    return WithAlpha(Mix(Hex(0xffb347), Hex(0xffffff), a * a), a * a * (3 - 2 * a));
  });
  return c;
}

// A soft grey puff of a few overlapping rounds.
Canvas Smoke() {
  Canvas c;
  // The seed is fixed, so the puff has the same shape each time. The rounds are translucent, and
  // where they overlap they build up a denser middle.
  Rng rng(1700);
  for (int i = 0; i < 7; ++i) {
    const float a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(2, 11), r = rng.Uniform(8, 13);
    const float x = kC + std::cos(a) * d, y = kC + std::sin(a) * d;
    Glow(c, Circle(x, y, r * 0.6f), Hex(0x5a5660, 0.35f), r * 0.7f);
    Fill(c, Circle(x, y, r * 0.7f), Hex(0x6e6a74, 0.45f));
  }
  return c;
}

Canvas White() {
  Canvas c;
  c.FillWith([](float, float) { return Hex(0xffffff); });
  return c;
}

Canvas Hack(int frame) {
  Canvas c;
  Rgb col = Hex(0x5cff8a);
  // The ring grows by 6 pixels a frame: 8, 14, 20. The start angle below also advances by half a
  // radian, so the three arcs spin as they spread.
  float r = 8 + 6 * static_cast<float>(frame);
  for (int k = 0; k < 3; ++k) {
    float a0 = static_cast<float>(k) * 2 * kPi / 3 + static_cast<float>(frame) * 0.5f;
    Sdf arc = Intersect(Ring(kC, kC, r, 2.5f), [=](float x, float y) {
      float a = std::atan2(y - kC, x - kC) - a0;
      // Brings the difference back to between -pi and pi, since atan2 jumps there. With k 2 in
      // frame 0, an angle of -2 gives about -6.19, which wraps to 0.09 and lies inside the arc.
      a = std::remainder(a, 2 * kPi);
      // Negative within 0.7 radians of the arc's middle. Multiplying by r turns the angle into a
      // length in pixels, the unit of the ring it is intersected with.
      return (std::fabs(a) - 0.7f) * r;
    });
    Glow(c, arc, WithAlpha(col, 0.6f), 4);
    Fill(c, arc, col);
  }
  // Binary flecks.
  Rng rng(1600 + static_cast<uint32_t>(frame));
  // The seed depends on the frame, so the ones (bars) and zeros (rings) flicker to new places.
  for (int i = 0; i < 6; ++i) {
    float x = rng.Uniform(14, 50), y = rng.Uniform(14, 50);
    if (rng.Next() % 2) Fill(c, Box(x, y, 1, 3), WithAlpha(col, 0.9f));
    else Fill(c, Ring(x, y, 2.2f, 1.2f), WithAlpha(col, 0.9f));
  }
  return c;
}

// --- Registration ---------------------------------------------------------------

struct Reg {
  Assets& a;
  // Adds without looking the name up first, unlike the menu icons and the hint arrow. The default
  // pivot is the middle of the picture.
  SpriteId operator()(const std::string& name, const Canvas& c, Vec2 pivot = {0.5f, 0.5f}) {
    return a.AddSprite(ToSprite(c, name, pivot));
  }
};

// Indexed by the kind's number in these three tables, and part of the sprite names: the order must
// follow the constants that the painters compare against.
const char* const kTankNames[kTankKinds] = {"player", "enemy", "friendly", "player-bot", "enemy-bot", "friendly-bot"};
const char* const kTurretNames[kTurretSides] = {"neutral", "enemy", "friendly"};
const char* const kBeaconNames[kBeaconKinds] = {"enemy", "friendly", "player"};

}  // namespace

const BlockLook& BlockLookOf(int code) {
  // Static, because the function returns a reference to it. Codes that FindBlockKind does not know
  // get this look, with all its flags off.
  static constexpr BlockLook kNone{0, "none", false, false, false, false, false, false, false, false, {}};
  const BlockLook* k = FindBlockKind(code);
  return k ? *k : kNone;
}

// Paints and registers every object picture and returns the ids, grouped by object. Indices carry
// meaning throughout: tanks by kind, direction code and frame, turrets by side, blocks by code.
// The extra frames of a block are found by position alone, so the order of the push_back calls is
// part of the result.
ObjectSprites BuildObjectSprites(Assets& assets) {
  Reg reg{assets};
  ObjectSprites o;
  auto dirName = [](int d) { return std::to_string(d); };

  // Tanks and bots.
  for (int k = 0; k < kTankKinds; ++k) {
    std::string base = std::string("tank/") + kTankNames[k];
    TankSprites& t = o.tanks[static_cast<std::size_t>(k)];
    for (int d = 0; d < 4; ++d) {
      auto di = static_cast<std::size_t>(d);
      t.body[di] = reg(base + "/body/" + dirName(d), TankBody(k, d));
      t.tread[di] = reg(base + "/tread/" + dirName(d), TankTread(k, d));
      for (int f = 0; f < 7; ++f)
        t.cannon[di][static_cast<std::size_t>(f)] =
            reg(base + "/cannon/" + dirName(d) + "/" + std::to_string(f), TankCannon(k, d, f));
    }
  }

  // Turrets.
  Canvas armourAll = TurretArmour({true, true, true, true});
  for (int s = 0; s < kTurretSides; ++s) {
    std::string base = std::string("turret/") + kTurretNames[s];
    TurretSprites& t = o.turrets[static_cast<std::size_t>(s)];
    t.base = reg(base + "/base", TurretBase(s));
    for (int i = 0; i < 14; ++i)
      t.armour[static_cast<std::size_t>(i)] =
          reg(base + "/armour/" + std::to_string(i), TurretArmour(kArmourSides[static_cast<std::size_t>(i)]));
    t.armourAll = reg(base + "/armour/all", armourAll);
    for (int side = 0; side < 4; ++side)
      for (int f = 0; f < 7; ++f)
        t.cannon[static_cast<std::size_t>(side)][static_cast<std::size_t>(f)] =
            reg(base + "/cannon/" + std::to_string(side) + "/" + std::to_string(f), TurretCannon(s, side, f));
  }

  // Blocks.
  for (int code = 1; code < kBlockCodes; ++code) {
    const BlockLook& look = BlockLookOf(code);
    BlockSprites& b = o.blocks[static_cast<std::size_t>(code)];
    std::string base = "block/" + std::to_string(code);
    // Bombs have their own painter; codes 5, 10 and 15 become its kinds 0, 1 and 2.
    if (code == 5 || code == 10 || code == 15) {
      b.sprite = reg(base, Bomb(code == 5 ? 0 : (code == 10 ? 1 : 2)));
    } else if (code <= 20) {
      b.sprite = reg(base, OrdinaryBlock(look, 0));
      if (look.animated) {
        // Frame 0 is the plain sprite itself, registered once. Frames 1 to 3 complete the pulse.
        b.animationFrames.push_back(b.sprite);
        for (int f = 1; f < 4; ++f) b.animationFrames.push_back(reg(base + "/frame/" + std::to_string(f), OrdinaryBlock(look, f)));
      }
      if (look.splitter) {
        // Position in specialFrames equals the laser's colour index.
        for (int col = 0; col < 3; ++col) {
          Canvas lit;
          // A lit frame replaces the whole block picture, so the plate has to be painted again
          // under it.
          if (look.immovable) AnchorPlate(lit);
          lit.Draw(SplitterFace(look.splitSides, col));
          b.specialFrames.push_back(reg(base + "/lit/" + std::to_string(col), lit));
        }
      }
    } else if (code == 21 || code == 31 || code == 32 || (code >= 22 && code <= 24)) {
      // Turret wrecks and frozen turrets.
      int side = (code == 21 || code == 22) ? kTurretNeutral : ((code == 31 || code == 23) ? kTurretEnemy : kTurretFriendly);
      bool frozen = code >= 22 && code <= 24;
      uint32_t seed = 1700 + static_cast<uint32_t>(code);
      // One treatment for base, armour and cannons, with one seed per code, so the marks vary from
      // code to code.
      auto look2 = [&](Canvas c) { return frozen ? Frozen(std::move(c), seed) : Wrecked(std::move(c), seed); };
      Canvas body;
      // Ice goes under the base only. Armour and cannons are laid over it and would otherwise
      // repeat the cube.
      if (frozen) body = IceCube();
      body.Draw(look2(TurretBase(side)));
      b.sprite = reg(base, body);
      // Same numbering as kArmourSides and the intact turret's armour.
      for (int i = 0; i < 14; ++i)
        b.animationFrames.push_back(
            reg(base + "/armour/" + std::to_string(i), look2(TurretArmour(kArmourSides[static_cast<std::size_t>(i)]))));
      for (int sd = 0; sd < 4; ++sd)
        b.cannons[static_cast<std::size_t>(sd)] = reg(base + "/cannon/" + std::to_string(sd), look2(TurretCannon(side, sd, 0)));
    } else {
      // Frozen tanks (25-27) and bots (28-30).
      static constexpr int kKind[6] = {kTankPlayer, kTankEnemy, kTankFriendly, kBotPlayer, kBotEnemy, kBotFriendly};
      // Valid only for codes 25 to 30. The branches above take the other codes up to 32, so a
      // larger kBlockCodes would index past this table unless the new codes get a branch of their
      // own.
      int kind = kKind[code - 25];
      uint32_t seed = 1800 + static_cast<uint32_t>(code);
      bool bot = code >= 28;
      // For tanks, animationFrames ends up as bodies at 0 to 3, cannons at 4 to 7 and treads at 8
      // to 11, each by direction code. Bots have just the first four.
      for (int d = 0; d < 4; ++d) {
        Canvas body = IceCube();
        if (bot) {
          // A frozen bot shows only its own picture: draw it whole.
          body.Draw(Frozen(TankTread(kind, d), seed));
          body.Draw(Frozen(TankBody(kind, d), seed));
          body.Draw(Frozen(TankCannon(kind, d, 0), seed));
        } else {
          // Only the body stands in the ice here; cannon and treads follow as separate frames
          // without a cube.
          body.Draw(Frozen(TankBody(kind, d), seed));
        }
        b.animationFrames.push_back(reg(base + "/body/" + std::to_string(d), body));
      }
      if (!bot) {
        for (int d = 0; d < 4; ++d)
          b.animationFrames.push_back(reg(base + "/cannon/" + std::to_string(d), Frozen(TankCannon(kind, d, 0), seed)));
        for (int d = 0; d < 4; ++d)
          b.animationFrames.push_back(reg(base + "/tread/" + std::to_string(d), Frozen(TankTread(kind, d), seed)));
      }
      // The plain picture is the body for direction 0, facing down.
      b.sprite = b.animationFrames[0];
    }
  }

  // Beacons.
  for (int k = 0; k < kBeaconKinds; ++k)
    for (int f = 0; f < 3; ++f)
      o.beacons[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)] =
          reg(std::string("beacon/") + kBeaconNames[k] + "/" + (f == 2 ? std::string("off") : "on/" + std::to_string(f)),
              Beacon(k, f));

  // Laser segments.
  for (int col = 0; col < 3; ++col) {
    auto ci = static_cast<std::size_t>(col);
    std::string n = std::to_string(col);
    o.lasers.full[ci] = reg("laser/full/" + n, LaserCore(col, false));
    o.lasers.fullGlow[ci] = reg("laser/full-glow/" + n, LaserGlow(col, false));
    // The pivot in the middle of the right edge places the beam's rounded tip at the sprite's
    // position, with the segment stretching left from it. The glow needs the same pivot to stay
    // aligned.
    o.lasers.half[ci] = reg("laser/half/" + n, LaserCore(col, true), {1.f, 0.5f});
    o.lasers.halfGlow[ci] = reg("laser/half-glow/" + n, LaserGlow(col, true), {1.f, 0.5f});
  }

  // Effects.
  for (int f = 0; f < 4; ++f) {
    // The seed stays the same across the four frames, which is what keeps a blast's puffs in place
    // from frame to frame.
    o.effects.explosion.push_back(reg("effect/explosion/" + std::to_string(f), Burst(f, 4, false, 1900)));
    o.effects.iceExplosion.push_back(reg("effect/ice-explosion/" + std::to_string(f), Burst(f, 4, true, 1910)));
  }
  o.effects.smallExplosion = reg("effect/small-explosion", SmallBurst(0));
  o.effects.smallExplosion2 = reg("effect/small-explosion-2", SmallBurst(1));
  o.effects.smallIce = reg("effect/small-ice", SmallBurst(2));
  for (int f = 0; f < 3; ++f) o.effects.hacking.push_back(reg("effect/hacking/" + std::to_string(f), Hack(f)));
  o.effects.flash = reg("effect/flash", Glare());
  o.effects.smoke = reg("effect/smoke", Smoke());
  o.effects.white = reg("effect/white", White());
  return o;
}

}  // namespace gb::art
