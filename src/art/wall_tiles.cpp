// Wall pictures: metal and rusty plates, notched walls, mirrors, reinforced,
// special, frozen and breakable walls, and the board's border pieces.

#include "art/painters.hpp"

namespace gb::art {

namespace {

// Draws wall and border pictures on 64 by 64 canvases from a few integers such as variant, blink
// step or damage. The usual path is a noise texture set as the fill of a slab style, the slab
// painted first, then grooves, rivets, lamps or cracks over it, so call order decides what covers
// what. Coordinates are pixels with y growing downward. Random detail comes from seeds that are
// fixed or derived from the arguments, so equal arguments give an equal picture, and an added or
// removed random draw shifts the detail drawn after it.
constexpr float kS = 64;

Rgb SteelTexture(float x, float y, uint32_t seed) {
  float n = Fbm(x, y, 2, kS, seed, 3);
  Rgb c = Mix(pal::kSteelDark, pal::kSteel, 0.55f + 0.35f * n);
  // Brushed look: faint horizontal streaks.
  float s = PeriodicNoise(x * 0.15f, y, 64, kS, seed + 1);
  return Shade(c, (s - 0.5f) * 0.12f);
}

Rgb RustTexture(float x, float y, uint32_t seed) {
  float n = Fbm(x, y, 3, kS, seed, 4);
  float patch = Fbm(x, y, 2, kS, seed + 5, 3);
  Rgb c = Mix(pal::kRustDark, pal::kRust, 0.3f + 0.7f * n);
  // The weight ramps up from the threshold instead of jumping: a patch value of 0.68 gives (0.68 -
  // 0.58) * 5 = 0.5, and from 0.78 on the light rust covers fully.
  if (patch > 0.58f) c = Mix(c, pal::kRustLight, Clamp01((patch - 0.58f) * 5));
  if (patch < 0.35f) c = Mix(c, Hex(0x6f6a64), 0.45f);  // bare metal showing
  float pit = PeriodicNoise(x, y, 32, kS, seed + 9);
  if (pit > 0.86f) c = Shade(c, -0.35f);
  return c;
}

// The raised slab every wall is built on.
Style Slab(FillFn fill) {
  // Callers take this as a base and override single fields, such as bevel or shadow, so a changed
  // default reaches the walls that do not set that field themselves.
  Style s;
  s.fillFn = std::move(fill);
  s.outline = pal::kInk;
  s.outlineWidth = 1.5f;
  s.bevel = 5;
  s.bevelStrength = 0.42f;
  s.shadow = 2.5f;
  s.shadowAlpha = 0.45f;
  return s;
}

const Sdf& SlabShape() {
  // The two 30s are half sizes, so the slab spans 1.5 to 61.5 on both axes. The static is built on
  // the first call and handed out by reference afterwards.
  static const Sdf shape = Box(31.5f, 31.5f, 30, 30, 4);
  return shape;
}

void Rivet(Canvas& c, float x, float y, float r = 2.3f, Rgb col = pal::kSteelLight) {
  Style s;
  s.fill = col;
  s.bevel = r;
  s.bevelStrength = 0.6f;
  s.outline = WithAlpha(pal::kInk, 0.7f);
  s.outlineWidth = 0.8f;
  s.shadow = 1;
  s.shadowAlpha = 0.4f;
  s.shadowSoftness = 1;
  Paint(c, Circle(x, y, r), s);
}

// An engraved line or shape: dark groove with a lit lower edge.
void Groove(Canvas& c, const Sdf& shape, float alpha = 0.6f) {
  // Sampling the shape at a point moved up and left draws the light copy 0.7 right and 1 down. The
  // dark fill must follow: it covers the overlap and leaves a thin light sliver at the lower
  // right. With alpha 0.6 the light copy gets 0.6 * 0.35 = 0.21.
  Fill(c, [&](float x, float y) { return shape(x - 0.7f, y - 1.0f); }, WithAlpha(Hex(0xffffff), alpha * 0.35f));
  Fill(c, shape, WithAlpha(pal::kInk, alpha));
}

void Lamp(Canvas& c, float x, float y, float r, Rgb colour, float on) {
  Style rim;
  rim.fill = pal::kSteelDark;
  rim.outline = pal::kInk;
  rim.outlineWidth = 1;
  rim.bevel = 1.5f;
  Paint(c, Circle(x, y, r + 1.8f), rim);
  Rgb lens = Mix(Shade(colour, -0.7f), colour, on);
  if (on > 0.05f) Glow(c, Circle(x, y, r), WithAlpha(colour, 0.6f * on), r * 2.2f);
  Style l;
  l.fillFn = [=](float px, float py) {
    float d = std::hypot(px - x + r * 0.35f, py - y + r * 0.35f) / (r * 1.4f);
    return Mix(Shade(lens, 0.6f * on + 0.1f), lens, Clamp01(d));
  };
  Paint(c, Circle(x, y, r), l);
}

Canvas SteelSlab(uint32_t seed) {
  Canvas c;
  Paint(c, SlabShape(), Slab([seed](float x, float y) { return SteelTexture(x, y, seed); }));
  return c;
}

Canvas RustSlab(uint32_t seed) {
  Canvas c;
  Paint(c, SlabShape(), Slab([seed](float x, float y) { return RustTexture(x, y, seed); }));
  return c;
}

// Each crack is a walk of four segments. A segment starts where the last one ended, and the
// heading then turns by at most 0.9 radians, about 52 degrees, so the line wanders without sharp
// reversals.
void Cracks(Canvas& c, uint32_t seed, int count, float width = 0.9f) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    float x = rng.Uniform(12, 52), y = rng.Uniform(12, 52), a = rng.Uniform(0, 2 * kPi);
    for (int s = 0; s < 4; ++s) {
      float nx = x + std::cos(a) * rng.Uniform(4, 8), ny = y + std::sin(a) * rng.Uniform(4, 8);
      // Keeps the segment ends inside the slab, with room for the line's width; a walk that
      // reaches the limit slides along it.
      nx = std::clamp(nx, 7.f, 56.f);
      ny = std::clamp(ny, 7.f, 56.f);
      Groove(c, Capsule(x, y, nx, ny, width), 0.85f);
      x = nx;
      y = ny;
      a += rng.Uniform(-0.9f, 0.9f);
    }
  }
}

}  // namespace

// The variant picks both the decoration and the texture seed. `blink` matters only to variant 7
// and to the default branch, which takes every variant not listed; the others look the same at
// each step.
Canvas PaintMetalWall(int variant, int blink) {
  Canvas c = SteelSlab(200 + static_cast<uint32_t>(variant));
  auto corners = [&] {
    for (float px : {9.f, 54.f})
      for (float py : {9.f, 54.f}) Rivet(c, px, py);
  };
  switch (variant) {
    case 0:
      corners();
      Groove(c, Subtract(Box(31.5f, 31.5f, 17, 17, 3), Box(31.5f, 31.5f, 16, 16, 2.5f)), 0.5f);
      break;
    case 1:
      corners();
      for (int i = 0; i < 4; ++i) Groove(c, Capsule(18, 20 + 8.f * static_cast<float>(i), 45, 20 + 8.f * static_cast<float>(i), 2));
      break;
    case 2: {
      // Two plates welded together: a bead across the middle.
      corners();
      Groove(c, Capsule(8, 31.5f, 55, 31.5f, 1.2f), 0.55f);
      for (int i = 0; i < 9; ++i) {
        const float x = 11 + 5.2f * static_cast<float>(i);
        Fill(c, Circle(x, 31.5f, 1.6f), WithAlpha(pal::kSteelLight, 0.45f));
      }
      break;
    }
    case 3: {
      Style hatch = Slab([](float x, float y) { return Shade(SteelTexture(x, y, 233), 0.08f); });
      hatch.shadow = 0;
      hatch.bevel = 3;
      Groove(c, Box(31.5f, 31.5f, 19, 19, 3), 0.8f);
      Paint(c, Box(31.5f, 31.5f, 17, 17, 3), hatch);
      Groove(c, Capsule(24, 31.5f, 39, 31.5f, 2.5f), 0.7f);
      break;
    }
    case 4:
      // Rows of small rivets along the top and bottom edges.
      for (int i = 0; i < 5; ++i) {
        const float x = 12 + 10 * static_cast<float>(i);
        Rivet(c, x, 9, 1.8f);
        Rivet(c, x, 54, 1.8f);
      }
      Groove(c, Subtract(Box(31.5f, 31.5f, 22, 12, 2), Box(31.5f, 31.5f, 21, 11, 1.5f)), 0.35f);
      break;
    case 5:
      Groove(c, Capsule(31.5f, 6, 31.5f, 57, 0.8f), 0.7f);
      Groove(c, Capsule(6, 31.5f, 57, 31.5f, 0.8f), 0.7f);
      for (float px : {18.f, 45.f})
        for (float py : {18.f, 45.f}) Rivet(c, px, py, 2);
      break;
    case 6: {
      // A small stamped plate low on the panel.
      corners();
      Style plate = Slab([](float x, float y) { return Shade(SteelTexture(x, y, 266), 0.06f); });
      plate.shadow = 1;
      plate.bevel = 1.5f;
      plate.outlineWidth = 1;
      Paint(c, Box(31.5f, 41, 13, 5, 1.5f), plate);
      Groove(c, Capsule(23, 41, 40, 41, 0.7f), 0.4f);
      break;
    }
    case 7: {
      corners();
      // A small status strip low on the panel: three tiny lights chasing
      // each other. Steel-white, so it reads as plain metal, not as a gate.
      Groove(c, Box(31.5f, 47, 10, 3.5f, 1.5f), 0.6f);
      Fill(c, Box(31.5f, 47, 9, 2.5f, 1.5f), Hex(0x2a2f3a));
      for (int i = 0; i < 3; ++i) {
        // Step 0 is a resting picture with the middle light at half. Steps 1 to 3 light one lamp
        // fully, where (blink - 1 + i) is a multiple of 3: step 1 gives i = 0, step 2 gives i = 2,
        // step 3 gives i = 1, and the rest stay at 0.1. Step 4 lights i = 0 again but holds the
        // others at 0.5.
        float on = blink == 0 ? (i == 1 ? 0.5f : 0.f) : ((blink - 1 + i) % 3 == 0 ? 1.f : (blink == 4 ? 0.5f : 0.1f));
        Lamp(c, 25.5f + 6 * static_cast<float>(i), 47, 1.3f, Hex(0xd8ecff), on);
      }
      break;
    }
    default: {
      corners();
      // A small amber indicator by the corner that pulses slowly.
      static constexpr float kOn[5] = {0.25f, 0.5f, 0.8f, 0.5f, 0.2f};
      // Clamped because the table has five entries: a step of 7 reads entry 4 and a negative step
      // reads entry 0.
      Lamp(c, 18, 18, 2.6f, Hex(0xffb347), kOn[(blink < 0 ? 0 : (blink > 4 ? 4 : blink))]);
      Groove(c, Capsule(26, 18, 44, 18, 1.2f), 0.45f);
      break;
    }
  }
  return c;
}

Canvas PaintRustyWall(int variant, int blink) {
  Canvas c = RustSlab(300 + static_cast<uint32_t>(variant));
  // Rust always shows cracks: these walls break.
  Cracks(c, 310 + static_cast<uint32_t>(variant), 1 + variant % 2);
  auto bolts = [&](bool skip) {
    int k = 0;
    for (float px : {9.f, 54.f})
      for (float py : {9.f, 54.f}) {
        // Counting runs down the left column first, so k == 1 is the point (9, 54): `skip` leaves
        // out the lower left bolt.
        if (!(skip && k == 1)) Rivet(c, px, py, 2.2f, Hex(0xb88a6a));
        ++k;
      }
  };
  switch (variant) {
    case 0: bolts(false); break;
    case 1:
      bolts(true);
      for (int i = 0; i < 3; ++i) Groove(c, Capsule(20, 24 + 8.f * static_cast<float>(i), 43, 24 + 8.f * static_cast<float>(i), 2));
      break;
    case 2: {
      Style patch = Slab([](float x, float y) { return Shade(RustTexture(x, y, 333), 0.1f); });
      patch.shadow = 1.5f;
      patch.bevel = 2.5f;
      Paint(c, Polygon({14, 16, 38, 13, 40, 34, 17, 37}), patch);
      Rivet(c, 17, 19, 1.6f, Hex(0xb88a6a));
      Rivet(c, 35, 17, 1.6f, Hex(0xb88a6a));
      Rivet(c, 36, 31, 1.6f, Hex(0xb88a6a));
      bolts(true);
      break;
    }
    case 3:
      bolts(false);
      for (auto [hx, hy, r] : {std::tuple{24.f, 38.f, 3.5f}, {40.f, 22.f, 2.5f}, {36.f, 44.f, 2.f}}) {
        Fill(c, Circle(hx, hy, r + 1), Hex(0x4a2414));
        Fill(c, Circle(hx, hy, r), Hex(0x120806));
      }
      break;
    case 4:
      bolts(true);
      Groove(c, Subtract(Box(31.5f, 31.5f, 16, 16, 3), Box(31.5f, 31.5f, 15, 15, 2.5f)), 0.6f);
      break;
    case 5:
      bolts(false);
      Cracks(c, 399, 2, 1.2f);
      break;
    default: {
      bolts(true);
      // A broken lamp that flickers.
      static constexpr float kOn6[5] = {0.2f, 0.9f, 0.1f, 0.7f, 0.f};
      static constexpr float kOn7[5] = {0.1f, 0.f, 0.8f, 0.3f, 1.f};
      // Variant 6 has its own flicker table and lamp position; any other value that falls through
      // to here uses the second set.
      float on = (variant == 6 ? kOn6 : kOn7)[(blink < 0 ? 0 : (blink > 4 ? 4 : blink))];
      Lamp(c, variant == 6 ? 24.f : 40.f, variant == 6 ? 26.f : 36.f, 5.5f, Hex(0xffc24a), on);
      break;
    }
  }
  return c;
}

// Kinds 0, 1 and 2 are steel, kinds 3 and 4 rusty. Kinds 0 and 3 have a channel running up and
// down, 1 and 4 one running left to right, and kind 2 has both.
Canvas PaintNotched(int kind) {
  bool rusty = kind >= 3;
  bool vertical = kind == 1 || kind == 4;  // stops up/down: its channel runs left-right
  bool both = kind == 2;
  uint32_t seed = 400 + static_cast<uint32_t>(kind);
  FillFn tex = rusty ? FillFn([seed](float x, float y) { return RustTexture(x, y, seed); })
                     : FillFn([seed](float x, float y) { return SteelTexture(x, y, seed); });
  Canvas c;
  // Pillars either side of the open channel.
  Sdf channelV = Box(31.5f, 31.5f, 9, 40);
  // Half sizes of 9 and 40 make a channel 18 wide and longer than the slab, so the subtraction
  // cuts through both opposite edges instead of leaving a closed pit.
  Sdf channelH = Box(31.5f, 31.5f, 40, 9);
  Sdf open = both ? Union(channelV, channelH) : (vertical ? channelH : channelV);
  Sdf body = Subtract(SlabShape(), open);
  // The channel floor: a dark groove where beams pass.
  Fill(c, Intersect(Box(31.5f, 31.5f, 32, 32), open), Hex(0x1a1c24, 0.55f));
  Paint(c, body, Slab(tex));
  if (rusty) Cracks(c, seed + 7, 2);
  // Arrows in the channel show the open axis.
  Rgb arrow = Hex(0x7fe3ff, 0.9f);
  auto arrows = [&](bool alongX) {
    for (int s : {-1, 1}) {
      float t = static_cast<float>(s);
      // For s = 1 the tip lies at 57.5 and the base at 50.5, for s = -1 at 5.5 and 12.5, so both
      // triangles point outward along the open axis.
      std::vector<float> tri = alongX ? std::vector<float>{31.5f + t * 26, 31.5f, 31.5f + t * 19, 26, 31.5f + t * 19, 37}
                                      : std::vector<float>{31.5f, 31.5f + t * 26, 26, 31.5f + t * 19, 37, 31.5f + t * 19};
      Fill(c, Polygon(tri), arrow);
    }
    Fill(c, alongX ? Capsule(18, 31.5f, 45, 31.5f, 1.3f) : Capsule(31.5f, 18, 31.5f, 45, 1.3f), WithAlpha(arrow, 0.5f));
  };
  if (both) {
    arrows(true);
    arrows(false);
  } else {
    arrows(vertical);
  }
  return c;
}

// Builds the picture from back to front: the turntable if there is one, the triangular slab, its
// cracks if rusty, then the glass strip and the mark. Material 1 is rust, 2 the turntable kind,
// and any other value steel.
Canvas PaintMirror(int material, int orientation) {
  // The solid half of the cell lies behind the mirror's face.
  static constexpr float kTri[4][6] = {
      {0, 0, 64, 0, 0, 64},    // 0: face toward the lower right
      {0, 0, 64, 0, 64, 64},   // 1: face toward the lower left
      {64, 0, 64, 64, 0, 64},  // 2: face toward the upper left
      {0, 0, 0, 64, 64, 64},   // 3: face toward the upper right
  };
  static constexpr float kFace[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const float* t = kTri[orientation & 3];
  float fx = kFace[orientation & 3][0] * 0.7071f, fy = kFace[orientation & 3][1] * 0.7071f;
  Canvas c;
  float inset = material == 2 ? 9.f : 3.f;
  // Shrink the triangle toward its centroid a little so the slab reads as a block.
  float gx = (t[0] + t[2] + t[4]) / 3, gy = (t[1] + t[3] + t[5]) / 3;
  std::vector<float> tri;
  for (int i = 0; i < 3; ++i) {
    float px = t[2 * i], py = t[2 * i + 1];
    float dx = gx - px, dy = gy - py, len = std::hypot(dx, dy);
    // Each corner moves inset * 1.6 pixels: 4.8 for fixed mirrors, 14.4 on the turntable. In
    // orientation 0 the corner (0, 0) heads for the centroid (21.3, 21.3) and lands near (3.4,
    // 3.4). The length is never zero, since a corner of these triangles is not its centroid.
    tri.push_back(px + dx / len * inset * 1.6f);
    tri.push_back(py + dy / len * inset * 1.6f);
  }
  if (material == 2) {
    // A turntable under the mirror.
    Style table;
    table.fill = Hex(0x3a3550);
    table.outline = pal::kInk;
    table.outlineWidth = 1.5f;
    table.bevel = 4;
    table.shadow = 2.5f;
    Paint(c, Circle(31.5f, 31.5f, 29), table);
    Style ring;
    ring.fill = pal::kGold;
    ring.bevel = 1.5f;
    Paint(c, Ring(31.5f, 31.5f, 25, 3), ring);
    // Curved arrows: the mirror turns.
    for (int k = 0; k < 2; ++k) {
      float a0 = kPi * (0.15f + static_cast<float>(k));
      float ax = 31.5f + std::cos(a0) * 25, ay = 31.5f + std::sin(a0) * 25;
      float tx = -std::sin(a0), ty = std::cos(a0);
      float nx = std::cos(a0), ny = std::sin(a0);
      Fill(c, Polygon({ax + tx * 6, ay + ty * 6, ax - nx * 5, ay - ny * 5, ax + nx * 5, ay + ny * 5}), pal::kGold);
    }
  }
  FillFn tex;
  uint32_t seed = 500 + static_cast<uint32_t>(material * 4 + orientation);
  if (material == 1) tex = [seed](float x, float y) { return RustTexture(x, y, seed); };
  else if (material == 2) tex = [](float x, float y) { return Mix(Hex(0x8d86b0), Hex(0xb0a9d6), Fbm(x, y, 2, kS, 577, 2)); };
  else tex = [seed](float x, float y) { return SteelTexture(x, y, seed); };
  Style slab = Slab(tex);
  slab.bevel = 4;
  Sdf triShape = Offset(Polygon(tri), -0.5f);
  Paint(c, triShape, slab);
  if (material == 1) {
    // Cracks wander over the square slab and know nothing of the triangle, so they go on a canvas
    // of their own, and only pixels more than 3 inside the triangle are blended over.
    Canvas cr;
    Cracks(cr, seed + 3, 2);
    // Keep the cracks on the slab.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (triShape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) < -3) c.Blend(x, y, cr.at(x, y));
  }
  // The mirror: a bright glassy strip along the diagonal edge, on the face side.
  float ax, ay, bx, by;
  if (orientation == 0 || orientation == 2) {
    ax = 0;
    ay = 64;
    bx = 64;
    by = 0;
  } else {
    ax = 0;
    ay = 0;
    bx = 64;
    by = 64;
  }
  // Gives 4.8 * 0.5 - 0.5 = 1.9 for fixed mirrors and 6.7 on the turntable. Shrinking the slab
  // moved its long edge back from the cell's diagonal, so the strip is moved back too, against the
  // face direction.
  float off = inset * 1.6f * 0.5f - 0.5f;  // onto the slab's diagonal edge
  ax += fx * -off * 0.0f;
  float sx = -fx * (off + 0.f), sy = -fy * (off + 0.f);
  float m = material == 2 ? 12.f : 5.f;
  float dx = (bx - ax) / 64 * m, dy = (by - ay) / 64 * m;
  Sdf strip = Capsule(ax + dx + sx, ay + dy + sy, bx - dx + sx, by - dy + sy, 3.2f);
  Style glass;
  glass.fillFn = [=](float x, float y) {
    // The projection on the diagonal divided by its squared length, 64 * 64 * 2, runs from 0 at
    // one end to 1 at the other. The sine then covers 18 radians, nearly three full waves of
    // shine.
    float along = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (64 * 64 * 2);
    float shine = 0.5f + 0.5f * std::sin(along * 18);
    return Mix(pal::kMirrorEdge, pal::kMirror, 0.4f + 0.6f * shine);
  };
  glass.outline = pal::kInk;
  glass.outlineWidth = 1.2f;
  Glow(c, strip, WithAlpha(pal::kMirrorEdge, 0.35f), 6);
  Paint(c, strip, glass);
  // A small notch mark on the face side, pointing where the face looks.
  float mx = 31.5f + fx * 8 - fx * off, my = 31.5f + fy * 8 - fy * off;
  // The strip was moved back by `off`, and the mark's position takes off the same amount, so it
  // stays 8 pixels in front of the strip: 6.1 from the centre on a fixed mirror, 1.3 on the
  // turntable.
  Fill(c, Circle(mx, my, 2.2f), WithAlpha(pal::kMirrorEdge, 0.75f));
  return c;
}

Canvas PaintReinforced(int damage) {
  Canvas c;
  Style s = Slab([](float x, float y) {
    Rgb base = Mix(Hex(0x3f4a5e), Hex(0x5f6d86), Fbm(x, y, 2, kS, 600, 3));
    return base;
  });
  s.bevel = 6;
  s.bevelStrength = 0.5f;
  Paint(c, SlabShape(), s);
  Style plate = Slab([](float x, float y) { return Mix(Hex(0x56637c), Hex(0x7d8ba6), Fbm(x, y, 2, kS, 601, 3)); });
  plate.shadow = 2;
  plate.bevel = 3.5f;
  Paint(c, Box(31.5f, 31.5f, 19, 19, 2), plate);
  Style bar = plate;
  bar.shadow = 1.5f;
  bar.bevel = 2;
  Paint(c, Intersect(Box(31.5f, 31.5f, 19, 19, 2), Union(Capsule(14, 14, 49, 49, 3), Capsule(49, 14, 14, 49, 3))), bar);
  Rng rng(610 + static_cast<uint32_t>(damage));
  int k = 0;
  for (float px : {7.5f, 31.5f, 55.5f})
    for (float py : {7.5f, 31.5f, 55.5f}) {
      if (px == 31.5f && py == 31.5f) continue;
      // The chance grows by 0.2 per damage step, so at damage 2 a rivet is lost 40 percent of the
      // time. Without damage the test stops before a number is drawn.
      bool lost = damage > 0 && rng.Uniform() < 0.2f * static_cast<float>(damage);
      if (lost) Fill(c, Circle(px, py, 2), Hex(0x14161c));
      else Rivet(c, px, py, 2.6f, Hex(0xaab6c8));
      ++k;
    }
  Rivet(c, 31.5f, 31.5f, 3.5f, Hex(0xaab6c8));
  if (damage > 0) {
    // Dents, scorch and cracks grow with the damage.
    for (int i = 0; i < damage + 1; ++i) {
      float x = rng.Uniform(14, 50), y = rng.Uniform(14, 50), r = rng.Uniform(3, 6);
      Glow(c, Circle(x, y, r), Hex(0x0a0a0e, 0.55f), r * 1.6f);
      Fill(c, Circle(x + 1, y + 1, r * 0.6f), Hex(0xffffff, 0.12f));
    }
    Cracks(c, 620 + static_cast<uint32_t>(damage), damage, 1.1f);
  }
  return c;
}

Canvas PaintSpecialWall(int kind) {
  Canvas c;
  if (kind == 0) {
    // Smoked glass in a frame: beams pass, eyes do not.
    Style frame = Slab([](float x, float y) { return SteelTexture(x, y, 700); });
    Paint(c, Subtract(SlabShape(), Box(31.5f, 31.5f, 23, 23, 2)), frame);
    Style glass;
    glass.fillFn = [](float x, float y) {
      float band = std::sin((x - y) * 0.18f);
      Rgb col = Mix(Hex(0x5b3f8c, 0.78f), Hex(0x8a6cc4, 0.78f), Fbm(x, y, 2, kS, 701, 2));
      if (band > 0.85f) col = Mix(col, Hex(0xe8dcff, 0.85f), 0.6f);
      return col;
    };
    glass.outline = pal::kInk;
    glass.outlineWidth = 1;
    Paint(c, Box(31.5f, 31.5f, 23, 23, 2), glass);
    // An eye crossed out: it blocks sight.
    Style eye;
    eye.fill = Hex(0xe8dcff, 0.8f);
    Paint(c, Intersect(Circle(31.5f, 39, 13), Circle(31.5f, 24, 13)), eye);
    Fill(c, Circle(31.5f, 31.5f, 3.5f), Hex(0x2b1d48, 0.9f));
    Fill(c, Capsule(19, 44, 44, 19, 2), Hex(0xff6a8a, 0.9f));
  } else if (kind == 1) {
    // The gate: striped barrier with a hacking port.
    Style post = Slab([](float x, float y) { return SteelTexture(x, y, 710); });
    Paint(c, SlabShape(), post);
    Style stripes;
    stripes.fillFn = [](float x, float y) {
      // Adding 640, a multiple of 16, keeps the fmod argument positive without moving the pattern,
      // since fmod keeps the sign of its input. For x + y = 20 the remainder is 4, a yellow
      // stripe; for 28 it is 12, a dark one.
      return std::fmod(x + y + 640, 16.f) < 8 ? Hex(0xf2c14e) : Hex(0x24212c);
    };
    stripes.outline = pal::kInk;
    stripes.outlineWidth = 1.2f;
    stripes.bevel = 2.5f;
    stripes.shadow = 1.5f;
    Paint(c, Box(31.5f, 20, 26, 7, 2), stripes);
    Paint(c, Box(31.5f, 44, 26, 7, 2), stripes);
    Style port;
    port.fill = Hex(0x1b2a24);
    port.outline = pal::kInk;
    port.outlineWidth = 1;
    port.bevel = 2;
    Paint(c, Box(31.5f, 32, 9, 6, 2), port);
    Lamp(c, 31.5f, 32, 2.5f, Hex(0x5cff8a), 1);
  } else {
    // Basalt: a block of dark columns.
    Style stone = Slab([](float x, float y) {
      // The gap between the nearest and second-nearest distance shrinks to zero on the border
      // between two cells, so small gaps mark the joints: dark below 1.8, then a lighter edge up
      // to 3.2.
      float second = 0, first = CellNoise(x, y, 3, kS, 720, &second);
      Rgb col = Mix(Hex(0x2c2a33), Hex(0x4a4656), Fbm(x, y, 4, kS, 721));
      if (second - first < 1.8f) col = Shade(col, -0.5f);
      else if (second - first < 3.2f) col = Shade(col, 0.15f);
      return col;
    });
    stone.bevel = 6;
    Paint(c, SlabShape(), stone);
  }
  return c;
}

// Starts from a finished metal wall; variant 2 borrows wall 5, the others use their own number.
// The tint colour takes each pixel's own alpha, so soft edges and shadow stay as transparent as
// before and empty pixels stay empty. Tinting comes before the frost and icicles, which therefore
// keep their own colours.
Canvas PaintFrozenMetal(int variant) {
  Canvas c = PaintMetalWall(variant == 2 ? 5 : variant, 0);
  // Ice over the plate: a pale translucent coat, frost toward the edges.
  c.Map([](Rgb p) { return p.a > 0 ? Mix(p, Hex(0xbfe9ff, p.a), 0.55f) : p; });
  Rng rng(800 + static_cast<uint32_t>(variant));
  Style frost;
  frost.fill = Hex(0xf4fcff, 0.85f);
  for (int i = 0; i < 7; ++i) {
    float x = rng.Uniform(6, 58), y = rng.Uniform(6, 58);
    Paint(c, Circle(x, y, rng.Uniform(1.5f, 4)), frost);
  }
  // Icicles on the lower edge.
  for (int i = 0; i < 4; ++i) {
    float x = 10 + static_cast<float>(i) * 14 + rng.Uniform(-3, 3), len = rng.Uniform(5, 9);
    Style ice;
    ice.fill = Hex(0xe4f7ff, 0.95f);
    ice.outline = Hex(0x5f9fc8);
    ice.outlineWidth = 0.8f;
    Paint(c, Polygon({x - 3, 56, x + 3, 56, x, 56 + len}), ice);
  }
  Glow(c, Subtract(Box(31.5f, 31.5f, 31, 31, 4), Box(31.5f, 31.5f, 25, 25, 4)), Hex(0xffffff, 0.25f), 3);
  return c;
}

Canvas PaintBreakable(int kind) {
  Canvas c;
  if (kind == 0) {
    Style brick = Slab([](float x, float y) {
      float row = std::floor(y / 12.f);
      // Shifts odd rows by 10, half the 20 pixel brick length, to stagger the joints. At x = 11 in
      // row 1, bx = fmod(21, 20) = 1, which is mortar; in row 0 the same x gives 11, inside a
      // brick.
      float bx = std::fmod(x + (std::fmod(row, 2.f) == 0 ? 0.f : 10.f), 20.f);
      float by = std::fmod(y, 12.f);
      if (bx < 2 || by < 2) return pal::kMortar;
      float n = PeriodicNoise(x, y, 16, kS, 900 + static_cast<uint32_t>(row));
      Rgb col = Mix(Shade(pal::kBrick, -0.15f), Shade(pal::kBrick, 0.12f), n);
      if (by < 3.5f) col = Shade(col, 0.15f);
      if (by > 10.5f) col = Shade(col, -0.2f);
      return col;
    });
    brick.bevel = 3;
    Paint(c, SlabShape(), brick);
    Cracks(c, 911, 1);
  } else {
    Style ice = Slab([kind](float x, float y) {
      float n = Fbm(x, y, 2, kS, 920 + static_cast<uint32_t>(kind), 3);
      Rgb col = Mix(Hex(0x8fd0f0, 0.92f), Hex(0xe2f7ff, 0.92f), 0.3f + 0.6f * n);
      float streak = std::sin((x + y) * 0.2f + n * 4);
      if (streak > 0.9f) col = Mix(col, Hex(0xffffff, 0.95f), 0.6f);
      return col;
    });
    ice.outline = Hex(0x2f6f9a);
    ice.bevel = 6;
    ice.bevelStrength = 0.55f;
    Paint(c, kind == 1 ? SlabShape() : Box(31.5f, 31.5f, 29, 29, 9), ice);
    Cracks(c, 930 + static_cast<uint32_t>(kind), 2);
  }
  return c;
}

Canvas PaintBorder(int piece) {
  // Pieces: 0 bottom-left, 1 bottom, 2 bottom-right, 3 right, 4 top-right,
  // 5 top, 6 top-left, 7 left. A rim along the board's outer edge.
  bool bottom = piece <= 2, top = piece >= 4 && piece <= 6;
  bool left = piece == 0 || piece == 6 || piece == 7, right = piece >= 2 && piece <= 4;
  Canvas c;
  const float w = 7;
  // A box far outside the canvas stands for an empty shape, so each side can be added with Union
  // without a special first case.
  Sdf rim = Box(-100, -100, 1, 1);
  if (bottom) rim = Union(rim, Box(32, kS - w / 2, 40, w / 2));
  if (top) rim = Union(rim, Box(32, w / 2, 40, w / 2));
  if (left) rim = Union(rim, Box(w / 2, 32, w / 2, 40));
  if (right) rim = Union(rim, Box(kS - w / 2, 32, w / 2, 40));
  rim = Intersect(rim, Box(32, 32, 32, 32));
  Style s;
  s.fillFn = [](float x, float y) { return Mix(Hex(0x3b4256), Hex(0x59627c), Fbm(x, y, 2, kS, 950, 2)); };
  s.bevel = 2.5f;
  s.bevelStrength = 0.5f;
  Glow(c, rim, Hex(0x000000, 0.35f), 5);
  Paint(c, rim, s);
  // A gold inner line.
  Sdf inner = Offset(rim, 1.2f);
  // The band between the rim and the same rim grown by 1.2 pixels, so within the tile the line
  // lies just past the rim, on the board's side.
  Fill(c, Subtract(inner, Offset(rim, 0.0f)), Hex(0xf2c14e, 0.8f));
  bool corner = piece % 2 == 0;
  if (corner) {
    float cx = left ? w / 2 + 1 : kS - w / 2 - 1, cy = top ? w / 2 + 1 : kS - w / 2 - 1;
    Style cap;
    cap.fill = pal::kGold;
    cap.outline = pal::kInk;
    cap.outlineWidth = 1.2f;
    cap.bevel = 2.5f;
    cap.bevelStrength = 0.6f;
    Paint(c, Box(cx, cy, 6, 6, 2), cap);
  } else {
    // Positions 16 and 48 leave 32 pixels between rivets within a tile and also across a joint (48
    // to 64 + 16), so the row stays evenly spaced.
    for (float p : {16.f, 48.f}) {
      float x = left ? w / 2 : (right ? kS - w / 2 : p);
      float y = top ? w / 2 : (bottom ? kS - w / 2 : p);
      Rivet(c, x, y, 1.6f, Hex(0xc9d3e0));
    }
  }
  return c;
}

}  // namespace gb::art
