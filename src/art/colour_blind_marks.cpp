/*
 * Makes the badges and beam overlays that tell things apart by shape, and registers them as
 * sprites. Each helper first looks its name up in the assets, so repeated calls return the same
 * ids and paint nothing new. Badges are drawn from distance shapes, while beam overlays are
 * derived from the pixels of the laser sprites, which must therefore be registered beforehand.
 */
#include "art/colour_blind_marks.hpp"

#include <cmath>
#include <string>

#include "art/raster.hpp"

namespace gb::art {

namespace {

constexpr int kBadge = 24;  // pixels: a third of a cell and a bit

// A white shape with a dark rim, readable on every ground and every team colour.
SpriteId Badge(Assets& a, const std::string& name, const Sdf& shape) {
  // A known name wins over the shape passed in, so two different shapes must not share a name.
  if (SpriteId id = a.FindSprite(name)) return id;
  Canvas c(kBadge, kBadge);
  Style s;
  s.fill = Hex(0xffffff);
  s.outline = Hex(0x101018);
  s.outlineWidth = 2.2f;
  s.shadow = 1;
  Paint(c, shape, s);
  return a.AddSprite(ToSprite(c, name));
}

// The beam's own picture, darkened in a pattern where the beam is.
SpriteId Pattern(Assets& a, const std::string& name, SpriteId beam, bool stripes) {
  if (SpriteId id = a.FindSprite(name)) return id;
  const SpriteAsset* src = a.sprite(beam);
  // Without a source beam there is nothing to trace, and the mark stays 0.
  if (!src) return 0;
  // Working on a copy keeps the beam itself unchanged and carries over its size and other
  // settings.
  SpriteAsset out = *src;
  out.name = name;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      uint32_t& p = out.pixels[static_cast<std::size_t>(y * out.width + x)];
      // The low byte is the alpha, so faint glow at 90 or below gets no mark.
      const bool inBeam = (p & 0xff) > 90;
      const float across = std::fabs(static_cast<float>(y) + 0.5f - static_cast<float>(out.height) / 2);
      // Stripes run across the beam; dots sit on its middle line.
      const bool mark = stripes ? x % 16 < 6 : (x % 12 < 4 && across < 2.5f);
      p = inBeam && mark ? 0x101018d0u : 0u;
    }
  return a.AddSprite(std::move(out));
}

}  // namespace

ColourBlindMarks ColourBlindMarksFor(Assets& a, const LaserSprites& lasers) {
  ColourBlindMarks m;
  const float c = kBadge / 2.f;
  m.enemy = Badge(a, "colour-blind/enemy", Polygon({c, 2.5f, kBadge - 2.5f, kBadge - 3.5f, 2.5f, kBadge - 3.5f}));
  m.friendly = Badge(a, "colour-blind/friendly", Ring(c, c, 7.5f, 4.5f));
  m.beaconOn = Badge(a, "colour-blind/beacon-on", Circle(c, c, 8));
  m.beaconOff = Badge(a, "colour-blind/beacon-off",
                      Union(Capsule(5, 5, kBadge - 5, kBadge - 5, 2.6f), Capsule(5, kBadge - 5, kBadge - 5, 5, 2.6f)));
  m.redBomb = Badge(a, "colour-blind/red-bomb", Union(Box(c, c, 9, 2.8f), Box(c, c, 2.8f, 9)));
  m.yellowBomb = Badge(a, "colour-blind/yellow-bomb",
                       Union(Union(Box(c, c - 6, 9, 2), Box(c, c, 9, 2)), Box(c, c + 6, 9, 2)));
  // Three bars crossing in the centre. A rise of 4.6 over 8 is about 30 degrees, which spaces the
  // six arms evenly.
  Sdf star = Capsule(c, 3.5f, c, kBadge - 3.5f, 2);
  star = Union(star, Capsule(c - 8, c - 4.6f, c + 8, c + 4.6f, 2));
  star = Union(star, Capsule(c - 8, c + 4.6f, c + 8, c - 4.6f, 2));
  m.iceBomb = Badge(a, "colour-blind/ice-bomb", star);
  // Index 1 is skipped, so its entries keep the default 0.
  for (int i : {0, 2}) {
    const auto k = static_cast<std::size_t>(i);
    const std::string side = i == 0 ? "enemy" : "other";
    m.full[k] = Pattern(a, "colour-blind/beam-" + side, lasers.full[k], i == 0);
    m.half[k] = Pattern(a, "colour-blind/half-beam-" + side, lasers.half[k], i == 0);
  }
  return m;
}

}  // namespace gb::art
