// Ground pictures: the land families with their shores, water, lava,
// conveyors, bridges, tunnel entrances and sunk block bridges.

#include "art/painters.hpp"

namespace gb::art {

namespace {

constexpr float kS = 64;  // tile size in pixels

// Wraps a coordinate into the tile, for details that must repeat seamlessly.
float Wrap(float v) { return v - kS * std::floor(v / kS); }


// Gives the colour of one land kind at a pixel position, without shores or cracks; PaintLand adds
// those. The result depends only on its arguments, so MakeLandCache can compute it once and keep
// it.
Rgb LandTexture(Land land, float x, float y) {
  switch (land) {
    case Land::Desert: {
      float n = Fbm(x, y, 4, kS, 11);
      // Five waves down the tile and one across. Whole numbers of waves make the ripples meet at
      // the tile edges.
      float ripple = std::sin(2 * kPi * (y * 5 / kS + x * 1 / kS) + n * 5.f);
      Rgb c = Mix(pal::kSandDark, pal::kSand, 0.55f + 0.35f * n);
      // Crests brighten gradually, from 0 at a ripple of 0.55 to 0.10 at 1, so they have no hard
      // border. Troughs below -0.7 take one flat darker tone.
      c = Shade(c, ripple > 0.55f ? 0.10f * (ripple - 0.55f) / 0.45f : (ripple < -0.7f ? -0.08f : 0.f));
      float grain = PeriodicNoise(x, y, 32, kS, 12);
      return Shade(c, (grain - 0.5f) * 0.10f);
    }
    case Land::Grass: {
      float n = Fbm(x, y, 4, kS, 21);
      Rgb c = Mix(pal::kGrassDark, pal::kGrass, 0.35f + 0.6f * n);
      // Blades: short strokes scattered in a repeating pattern.
      float blade = PeriodicNoise(x * 1.0f, y * 0.35f, 32, kS * 0.35f, 22);
      if (blade > 0.72f) c = Shade(c, 0.16f);
      else if (blade < 0.22f) c = Shade(c, -0.12f);
      float flower = PeriodicNoise(x, y, 16, kS, 23);
      if (flower > 0.93f) c = Mix(c, Hex(0xf4f0a0), 0.7f);
      return c;
    }
    case Land::Metal: {
      // Position inside a 32 pixel plate; a tile holds two by two of them.
      float fx = std::fmod(x, 32.f), fy = std::fmod(y, 32.f);
      Rgb c = Mix(pal::kFloorDark, pal::kFloor, 0.6f + 0.3f * Fbm(x, y, 2, kS, 31, 2));
      // Diamond tread.
      float dx = std::fmod(x + (std::fmod(std::floor(y / 6.f), 2.f) * 3.f), 6.f) - 3.f;
      float dy = std::fmod(y, 6.f) - 3.f;
      // A small diamond around each tread point, its upper left half lit and its lower right half
      // dark. Seams and rivets come later so that they cover the tread.
      if (std::fabs(dx) + std::fabs(dy) < 1.6f) c = Shade(c, (dx + dy) < 0 ? 0.18f : -0.10f);
      // Plate seams every 32 pixels, lit on the top-left side.
      if (fx < 1.2f || fy < 1.2f) c = Shade(c, -0.35f);
      else if (fx < 2.4f || fy < 2.4f) c = Shade(c, 0.22f);
      // Corner rivets.
      auto rivet = [&](float rx, float ry) {
        float d = std::hypot(fx - rx, fy - ry);
        if (d < 2.2f) c = Shade(pal::kFloor, (fx - rx + fy - ry) < 0 ? 0.35f : -0.25f);
      };
      // Positions are relative to the plate, 6 pixels from its edges, so these four calls put
      // rivets on all four plates of the tile.
      rivet(6, 6);
      rivet(26, 6);
      rivet(6, 26);
      rivet(26, 26);
      return c;
    }
    case Land::Rock: {
      float second = 0;
      float first = CellNoise(x, y, 4, kS, 41, &second);
      // The gap between the nearest and the second nearest cell point shrinks to 0 on the border
      // between two stones. A small value therefore means a joint, and the next band outward is
      // its lit rim.
      float edge = second - first;
      float n = Fbm(x, y, 4, kS, 42);
      Rgb c = Mix(pal::kRockDark, pal::kRock, 0.45f + 0.5f * n);
      float cellTone = PeriodicNoise(x, y, 4, kS, 43);
      c = Shade(c, (cellTone - 0.5f) * 0.14f);
      if (edge < 1.6f) c = Shade(c, -0.38f);
      else if (edge < 3.2f) c = Shade(c, 0.10f);
      return c;
    }
    case Land::Snow: {
      // Matte and soft: wide drifts of shade, fine powder, a few sparkles;
      // no gloss, so it never reads as ice.
      float drift = Fbm(x, y, 2, kS, 53, 2);
      float n = Fbm(x, y, 4, kS, 51);
      // The drift is weighted strongly enough to leave the range of a mix, hence the clamp: a
      // drift of 0.8 with n at 0.5 gives 1.14, which becomes 1.
      Rgb c = Mix(pal::kSnowShade, pal::kSnow, Clamp01(0.6f + 1.8f * (drift - 0.5f) + 0.3f * (n - 0.5f)));
      float powder = PeriodicNoise(x, y, 32, kS, 54);
      c = Shade(c, (powder - 0.5f) * 0.07f);
      float sparkle = PeriodicNoise(x, y, 64, kS, 52);
      if (sparkle > 0.95f) c = Hex(0xffffff);
      return c;
    }
    case Land::WhiteIce:
    case Land::BlueIce: {
      // Both ices run through the same steps. White takes its own colours and noise seeds, so the
      // two do not show the same pattern, and it alone gets the sheen and the plate seams.
      bool white = land == Land::WhiteIce;
      Rgb deep = white ? pal::kWhiteIceDeep : pal::kBlueIceDeep;
      Rgb top = white ? pal::kWhiteIce : pal::kBlueIce;
      float n = Fbm(x, y, 2, kS, white ? 61u : 71u, 3);
      Rgb c = Mix(deep, top, 0.35f + 0.6f * n);
      // Diagonal glints running down to the right.
      float streak = std::sin(2 * kPi * ((x + y) * 3 / kS) + n * 2.5f);
      if (streak > 0.92f) c = Shade(c, 0.35f);
      if (white) {
        // Glossy: a broad sheen across the sheet, and the faint straight
        // seams of ice plates.
        float sheen = std::sin(2 * kPi * ((x + y) / kS)) * 0.5f + 0.5f;
        c = Shade(c, 0.12f * (sheen - 0.5f));
        float fx = Wrap(x + 0.35f * y), fy = Wrap(y);
        if (std::fabs(fx - 40) < 0.6f || std::fabs(fy - 22) < 0.6f) c = Mix(c, Hex(0xffffff), 0.45f);
      }
      float bubble = PeriodicNoise(x, y, 32, kS, white ? 62u : 72u);
      if (bubble > 0.9f) c = Shade(c, 0.18f);
      return c;
    }
    case Land::Dark: {
      float second = 0;
      float first = CellNoise(x, y, 3, kS, 81, &second);
      float n = Fbm(x, y, 4, kS, 82);
      Rgb c = Mix(pal::kDarkDeep, pal::kDark, 0.4f + 0.6f * n);
      float edge = second - first;
      // The narrow test has to come first: below 1.3 lies the vein, from there to 2.6 its dark
      // border.
      if (edge < 1.3f) c = Mix(c, Hex(0x8a3322), 0.55f);  // faint ember veins
      else if (edge < 2.6f) c = Shade(c, -0.2f);
      return c;
    }
  }
  return {};
}

// A crack pattern for cracked ice, as a distance field (pixels to the crack).
float CrackDistance(int pattern, float x, float y) {
  // The generator is seeded from the pattern alone, so each call retraces the same lines whatever
  // pixel is asked for. No random draw may depend on x or y, or neighbouring pixels would see
  // different cracks.
  Rng rng(static_cast<uint32_t>(900 + pattern * 17));
  float best = 1e9f;
  // Odd patterns get four branches, even ones three.
  int branches = 3 + pattern % 2;
  float ox = rng.Uniform(24, 40), oy = rng.Uniform(24, 40);
  for (int b = 0; b < branches; ++b) {
    // Branches start from evenly spread directions, each turned by its own random angle, so they
    // can still bunch together.
    float ang = rng.Uniform(0, 2 * kPi) + static_cast<float>(b) * 2 * kPi / static_cast<float>(branches);
    float px = ox, py = oy;
    int steps = rng.Int(3, 5);
    for (int s = 0; s < steps; ++s) {
      ang += rng.Uniform(-0.7f, 0.7f);
      float len = rng.Uniform(6, 11);
      float nx = px + std::cos(ang) * len, ny = py + std::sin(ang) * len;
      float dx = nx - px, dy = ny - py, wx = x - px, wy = y - py;
      // Projects the pixel onto the segment and clamps to its ends, which gives the nearest point
      // on it. A segment is at least 6 long, so the divisor cannot be 0.
      float h = Clamp01((wx * dx + wy * dy) / (dx * dx + dy * dy));
      best = std::min(best, std::hypot(wx - dx * h, wy - dy * h));
      // Each branch has at least three steps, so each gets exactly one side branch, starting where
      // its second step starts.
      if (s == 1) {  // a small side branch
        float sa = ang + rng.Uniform(0.8f, 1.4f) * (rng.Next() % 2 ? 1.f : -1.f);
        float sx = px + std::cos(sa) * 7, sy = py + std::sin(sa) * 7;
        float ex = sx - px, ey = sy - py;
        float hh = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        // The added 0.3 makes the side branch thinner: PaintLand draws the dark line below 0.9,
        // which here is reached only within 0.6 pixels.
        best = std::min(best, std::hypot(wx - ex * hh, wy - ey * hh) + 0.3f);
      }
      px = nx;
      py = ny;
    }
  }
  return best;
}

}  // namespace

// Computes the costly parts of the land pictures once: a full texture for each kind and a distance
// map for each crack pattern. PaintLand then only looks them up for all its shore variants.
LandCache MakeLandCache() {
  LandCache cache;
  for (int k = 0; k < kLandKinds; ++k) {
    Land land = static_cast<Land>(k);
    cache.texture[static_cast<std::size_t>(k)].FillWith([land](float x, float y) { return LandTexture(land, x, y); });
  }
  // Patterns run from 1 to 4. Entry 0 stays unfilled, because PaintLand reads a map only when the
  // pattern is above 0.
  for (int p = 1; p <= 4; ++p) {
    auto& f = cache.cracks[static_cast<std::size_t>(p)];
    // One distance per pixel, row by row. PaintLand uses the same y * 64 + x order to read it.
    f.resize(64 * 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        f[static_cast<std::size_t>(y * 64 + x)] = CrackDistance(p, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
  }
  return cache;
}

// Lays the cached texture on a rounded box that is pulled in from each side with liquid. The
// signed distance to that box, negative inside, sorts each pixel into flat land, lip or bank.
// Cracks are put into the texture first, so lip and bank shade them along with the ground.
Canvas PaintLand(const LandCache& cache, Land land, int shoreVariant, int crackPattern) {
  const Canvas& texture = cache.texture[static_cast<std::size_t>(land)];
  auto texAt = [&](float x, float y) { return texture.at(static_cast<int>(x), static_cast<int>(y)); };
  auto sides = ShoreSides(shoreVariant);  // left, below, above, right
  // Insets from each liquid edge: the cliff face toward the viewer (the
  // bottom edge) shows more than the lips on the other sides.
  const float inL = sides[0] ? 6.f : -24.f;
  const float inB = sides[1] ? 11.f : -24.f;
  const float inT = sides[2] ? 5.f : -24.f;
  const float inR = sides[3] ? 6.f : -24.f;
  // A side without liquid has an inset of -24, which moves that edge so far outside the tile that
  // neither lip nor rounded corner shows. Variant 2, with liquid below and right, gives left -24,
  // right 58, top -24 and bottom 53.
  float left = inL, right = kS - inR, top = inT, bottom = kS - inB;
  Sdf land_shape = Box((left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2, 9);
  Canvas c;
  c.FillWith([&](float x, float y) {
    float d = land_shape(x, y);
    Rgb tex = texAt(x, y);
    if (crackPattern > 0) {
      // Patterns above 4 use map 4, the last one filled.
      float cd = cache.cracks[static_cast<std::size_t>(crackPattern > 4 ? 4 : crackPattern)]
                             [static_cast<std::size_t>(static_cast<int>(y) * 64 + static_cast<int>(x))];
      Rgb line = land == Land::WhiteIce ? Hex(0x5f8fb0) : Hex(0x1d3f70);
      if (cd < 0.9f) tex = line;
      else if (cd < 1.9f) tex = Mix(tex, Hex(0xffffff), 0.55f);
    }
    // At -3.5 the lip shading below has just faded to 0, so stopping here leaves no visible step.
    // Variant 12 takes this way for the whole tile.
    if (d <= -3.5f) return tex;
    if (d < 0) {
      // The lip: lit on top, shaded on the bottom.
      float gy = land_shape(x, y + 0.5f) - land_shape(x, y - 0.5f);
      float gx = land_shape(x + 0.5f, y) - land_shape(x - 0.5f, y);
      // The distance grows outward, so its slope points away from the land. On the top edge gy is
      // -1 and lit is 0.85, on the bottom edge -0.85. Halfway through the lip, at d = -1.75, the
      // top brightens by about 0.13.
      float lit = -(gx * 0.5f + gy * 0.85f);
      return Shade(tex, std::clamp(lit * 0.3f * (1 + d / 3.5f), -0.3f, 0.3f));
    }
    // The bank below the lip, falling away into the liquid.
    float depth = Clamp01(d / 10.f);
    Rgb bank = Mix(Shade(tex, -0.45f), pal::kBank, 0.5f);
    // Depth is full 10 pixels out. The 11 pixel bank at the bottom gets there, while a straight 5
    // pixel top bank stays at half or less and so looks shallower.
    bank = Mix(bank, Hex(0x141018), depth * 0.75f);
    // Vertical striations on the visible cliff face.
    float stria = PeriodicNoise(x, y * 0.2f, 16, kS, 5);
    bank = Shade(bank, (stria - 0.5f) * 0.2f);
    float aa = Clamp01(d);  // smooth the lip edge
    return Mix(Shade(tex, -0.25f), bank, aa);
  });
  return c;
}

// Paints one of ten frames of a loop. The phase goes once round in ten steps and enters each wave
// as a whole multiple, so frame 9 leads back into frame 0.
Canvas PaintWater(int frame) {
  float ph = 2 * kPi * static_cast<float>(frame) / 10.f;
  Canvas c;
  c.FillWith([&](float x, float y) {
    float u = x / kS, v = y / kS;
    float n = Fbm(x, y, 2, kS, 101, 3);
    float w1 = std::sin(2 * kPi * (2 * u + 1 * v) + ph + n * 3);
    // The phase runs against that of the first wave, so the surface shimmers instead of sliding
    // one way. Whole wave counts in u and v let the waves continue across tile edges.
    float w2 = std::sin(2 * kPi * (-1 * u + 3 * v) - ph + n * 2);
    float w3 = std::sin(2 * kPi * (3 * u - 2 * v) + 2 * ph);
    float s = (w1 + w2 + w3) / 3;
    Rgb col = Mix(pal::kWaterDeep, pal::kWater, 0.45f + 0.35f * n + 0.2f * s);
    // Peaks at 1 where the first two waves cancel, which draws thin bright lines. A sum of 0.14
    // gives 0.93, and so a foam share of about 0.22.
    float caustic = 1 - std::fabs(w1 + w2) * 0.5f;
    if (caustic > 0.86f) col = Mix(col, pal::kWaterFoam, (caustic - 0.86f) / 0.14f * 0.45f);
    return col;
  });
  return c;
}

// Four frames make one cycle, a quarter turn of the phase apart. Molten rock and crust are
// computed separately, and the mask decides how much of each shows.
Canvas PaintLava(int frame) {
  float ph = 2 * kPi * static_cast<float>(frame) / 4.f;
  Canvas c;
  c.FillWith([&](float x, float y) {
    // Molten flow underneath, slowly churning.
    float flow = Fbm(Wrap(x + 2.f * std::sin(ph + 2 * kPi * y / kS)), y, 3, kS, 112);
    Rgb molten = Mix(Hex(0xe8461a), pal::kLavaHot, Clamp01(flow * 1.6f - 0.35f + 0.12f * std::sin(ph + flow * 9)));
    // Crust islands with glowing cracks.
    float crust = Fbm(x, y, 2, kS, 113, 3);
    // The threshold moves by 0.02 with the phase, so the crust shrinks and grows a little: 0.49 to
    // 0.55 in frame 1, 0.45 to 0.51 in frame 3.
    float mask = Smooth(0.47f + 0.02f * std::sin(ph), 0.53f + 0.02f * std::sin(ph), crust);
    float second = 0;
    float first = CellNoise(x, y, 4, kS, 111, &second);
    Rgb rock = Mix(pal::kLavaCrust, Hex(0x2a0e0a), PeriodicNoise(x, y, 8, kS, 114));
    // Near 1 along the borders between crust cells, fading to 0 once the gap reaches 2.2. The glow
    // goes into the rock colour, so it shows only where the mask lets crust through.
    float crack = 1 - Smooth(0.5f, 2.2f, second - first);
    rock = Mix(rock, pal::kLava, crack * 0.85f);
    if (first < 4) rock = Shade(rock, 0.08f * (1 - first / 4));
    return Mix(molten, rock, mask);
  });
  return c;
}

Canvas PaintConveyor(int direction, int frame) {
  // Ten steps of 3.2 make 32, the chevron spacing, so the belt loops without a jump.
  float shift = 3.2f * static_cast<float>(frame);
  Canvas c;
  c.FillWith([&](float x, float y) {
    // Drawn moving right; turned afterwards.
    Rgb col;
    // The rails do not use the shift and stand still while the belt moves between them.
    if (y < 7 || y > kS - 7) {
      // Side rails with rollers.
      float rx = std::fmod(x, 16.f) - 8;
      col = Mix(pal::kSteelDark, pal::kSteel, std::fabs(rx) < 4 ? 0.7f : 0.35f);
      if (y < 1.5f || y > kS - 1.5f) col = Shade(col, -0.35f);
      if (y > 5.5f && y < 7) col = Shade(col, -0.5f);
      if (y > kS - 7 && y < kS - 5.5f) col = Shade(col, 0.25f);
      return col;
    }
    col = Hex(0x3a3f4a);
    // The added 256 keeps the value positive, since fmod keeps the sign of its input. It is a
    // multiple of 32 and so does not move the pattern.
    float belt = std::fmod(x - shift + kS * 4, 32.f);
    // Chevron pointing right: > shape.
    float cy = std::fabs(y - kS / 2);
    // Rows farther from the middle have their chevron farther left, which makes the tip point
    // right: it covers belt 10 to 18 on the middle line and 4.5 to 12.5 ten pixels away from it.
    float chev = belt - 10 + cy * 0.55f;
    if (chev > 0 && chev < 8) {
      float t = chev / 8;
      col = Mix(Hex(0xf2c14e), Hex(0xe08a2c), t);
    } else {
      // Belt ridges.
      float ridge = std::fmod(x - shift + kS * 4, 4.f);
      if (ridge < 1) col = Shade(col, -0.25f);
    }
    return col;
  });
  return c.Turned(TurnsFor(direction));
}

namespace {

// Takes a finished liquid frame and paints the deck over it. The deck spans 6 to 58, so the moving
// liquid stays visible around it.
Canvas Planks(Canvas base, bool lava) {
  // A square deck standing in the liquid, with posts at its corners.
  Style deck;
  deck.shadow = 3;
  deck.shadowAlpha = 0.5f;
  deck.outline = pal::kInk;
  deck.outlineWidth = 1.5f;
  deck.bevel = 3;
  if (!lava) {
    deck.fillFn = [](float x, float y) {
      // Counted from the deck's upper edge at 6, which fits four planks of 13 pixels into its 52.
      float plank = std::fmod(y - 6, 13.f);
      // The plank number goes into the seed, so each plank has its own grain: y = 20 lies on plank
      // 1 and uses seed 132.
      float grain = PeriodicNoise(x * 0.25f, y, 16, kS, 131 + static_cast<uint32_t>((y - 6) / 13));
      Rgb col = Mix(Hex(0x8a5a32), Hex(0xb9824c), 0.4f + 0.5f * grain);
      if (plank < 1.3f) col = Shade(col, -0.5f);
      return col;
    };
  } else {
    deck.fillFn = [](float x, float y) {
      float gx = std::fmod(x, 8.f), gy = std::fmod(y, 8.f);
      Rgb col = pal::kSteelDark;
      if (gx < 3 && gy < 3) col = Mix(Hex(0xff9c30), Hex(0x5a1e12), 0.4f);  // glow through the grate
      else if (gx < 3 || gy < 3) col = Shade(pal::kSteelDark, -0.2f);
      return col;
    };
  }
  Paint(base, Box(32, 32, 26, 26, 3), deck);
  Style post;
  post.fill = lava ? pal::kSteel : Hex(0x6b4526);
  post.outline = pal::kInk;
  post.outlineWidth = 1.2f;
  post.bevel = 2;
  // Posts come after the deck, because they overlap its corners.
  for (float px : {8.f, 56.f})
    for (float py : {8.f, 56.f}) Paint(base, Circle(px, py, 4.5f), post);
  return base;
}

}  // namespace

// The frame goes straight to the liquid painter, so a bridge needs as many frames as its liquid
// and moves in step with it.
Canvas PaintBridgeWater(int frame) { return Planks(PaintWater(frame), false); }
Canvas PaintBridgeLava(int frame) { return Planks(PaintLava(frame), true); }

// The list must keep the same order as the lands in PaintTunnel, or an entrance would get another
// land's colour. The mask wraps the family into 0 to 7.
Rgb TunnelColour(int family) {
  static constexpr Rgb kColours[8] = {
      Hex(0xff9a2e),  // desert: orange
      Hex(0x7ee04a),  // grass: lime
      Hex(0xf4faff),  // white ice: white
      Hex(0x40e0d0),  // metal: turquoise
      Hex(0xe0463c),  // rock: red
      Hex(0xa45cf0),  // dark rock: violet
      Hex(0xff6fc8),  // snow: pink
      Hex(0x3a6dff),  // blue ice: blue
  };
  return kColours[family & 7];
}

Canvas PaintTunnel(const LandCache& cache, int family) {
  static constexpr Land kLand[8] = {Land::Desert, Land::Grass, Land::WhiteIce, Land::Metal,
                                    Land::Rock,   Land::Dark,  Land::Snow,     Land::BlueIce};
  // Variant 12 has no liquid sides, so the land fills the whole tile. Collar, band, pit and studs
  // are then painted from the bottom up.
  Canvas c = PaintLand(cache, kLand[family & 7], 12);
  Rgb ring = TunnelColour(family);
  // Stone collar, then the pit with its coloured light.
  Style collar;
  collar.fill = Shade(ring, -0.35f);
  collar.outline = pal::kInk;
  collar.outlineWidth = 1.5f;
  collar.bevel = 4;
  collar.bevelStrength = 0.5f;
  collar.shadow = 2.5f;
  Paint(c, Circle(32, 32, 25), collar);
  Style band;
  band.fill = ring;
  band.bevel = 2;
  Paint(c, Ring(32, 32, 21, 5), band);
  Style pit;
  pit.fillFn = [ring](float x, float y) {
    float d = std::hypot(x - 32, y - 30) / 17.f;
    // The glow takes 35 percent of the ring colour at its centre and is gone about 13 pixels out.
    // Its centre sits 2 pixels above that of the pit.
    return Mix(Mix(Hex(0x06040a), ring, 0.35f), Hex(0x06040a), Clamp01(d * 1.3f));
  };
  pit.outline = Hex(0x06040a);
  pit.outlineWidth = 1.5f;
  Paint(c, Circle(32, 32, 17), pit);
  // Four studs on the collar, so the entrance reads as built.
  Style stud;
  stud.fill = Shade(ring, 0.3f);
  stud.bevel = 1.5f;
  stud.outline = pal::kInk;
  stud.outlineWidth = 1;
  for (int i = 0; i < 4; ++i) {
    // Starting at 45 degrees puts the studs on the diagonals, 21 pixels out, the first at about
    // (46.8, 46.8).
    float a = kPi / 4 + static_cast<float>(i) * kPi / 2;
    Paint(c, Circle(32 + std::cos(a) * 21, 32 + std::sin(a) * 21, 2.2f), stud);
  }
  return c;
}

// Paints the block as a still picture: heavy gives a steel block with rivets and a cross,
// otherwise planks. The water underneath takes no frame and does not move.
Canvas PaintBlockBridge(bool heavy) {
  Canvas c;
  c.FillWith([](float x, float y) {
    float n = Fbm(x, y, 2, kS, 141, 2);
    return Mix(pal::kWaterDeep, pal::kWater, 0.3f + 0.4f * n);
  });
  Style top;
  top.outline = Shade(pal::kInk, 0.1f);
  top.outlineWidth = 1.5f;
  top.bevel = 3;
  top.bevelStrength = 0.3f;
  if (heavy) {
    top.fillFn = [](float x, float y) {
      Rgb col = Mix(pal::kSteelDark, pal::kSteel, 0.5f + 0.3f * Fbm(x, y, 4, kS, 142, 2));
      // A share of water colour over the steel makes the block look submerged; the planks get a
      // slightly smaller one.
      return Mix(col, pal::kWater, 0.25f);
    };
  } else {
    top.fillFn = [](float x, float y) {
      // Planks run up and down here, four of 14 pixels from the block's left edge at 4.
      float plank = std::fmod(x - 4, 14.f);
      Rgb col = Mix(Hex(0x7a4f2c), Hex(0xa87444), PeriodicNoise(x, y * 0.25f, 16, kS, 143));
      if (plank < 1.3f) col = Shade(col, -0.45f);
      return Mix(col, pal::kWater, 0.2f);
    };
  }
  Paint(c, Box(32, 32, 28, 28, 4), top);
  if (heavy) {
    Style rivet;
    rivet.fill = pal::kSteelLight;
    rivet.bevel = 1.5f;
    for (float px : {11.f, 53.f})
      for (float py : {11.f, 53.f}) Paint(c, Circle(px, py, 2.5f), rivet);
    Style bar;
    bar.fill = Mix(pal::kSteelDark, pal::kWater, 0.2f);
    bar.bevel = 1.5f;
    Paint(c, Box(32, 32, 20, 3, 1), bar);
    Paint(c, Box(32, 32, 3, 20, 1), bar);
  }
  // Ripples lapping over the sunk edge.
  Glow(c, Subtract(Box(32, 32, 31, 31, 5), Box(32, 32, 28, 28, 4)), WithAlpha(pal::kWaterFoam, 0.35f), 1.5f);
  return c;
}

}  // namespace gb::art
