/*
 * Paints eight square icons from distance shapes and registers them as sprites. MenuIconsIn asks
 * Keep for each name, and Keep calls the painter only when the lookup fails, so a second call on
 * the same assets paints nothing. The painters share no state: each fills a canvas of its own,
 * mostly with styles from Outlined, and later paint covers earlier paint.
 */
#include "art/menu_icons.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/palette.hpp"
#include "art/raster.hpp"

namespace gb::art {

namespace {

constexpr int kIcon = 128;  // drawn large: icons are scaled down, never up

// The picture of that name, drawn only when `assets` lacks it.
template <class Painter>
SpriteId Keep(Assets& assets, const std::string& name, Painter paint) {
  // An id of 0 counts as not found, and only then does the painter run.
  if (SpriteId id = assets.FindSprite(name)) return id;
  return assets.AddSprite(ToSprite(paint(), name));
}

Style Outlined(Rgb fill, float outline = 6, float bevel = 7) {
  Style s;
  s.fill = fill;
  s.outline = pal::kInk;
  s.outlineWidth = outline;
  s.bevel = bevel;
  s.shadow = 4;
  return s;
}

Sdf StarShape(float cx, float cy, float outer, float inner) {
  std::vector<float> pts;
  for (int i = 0; i < 10; ++i) {
    // Starting at minus a quarter turn puts the first outer point at the top, since y grows
    // downward. Points follow every 36 degrees, outer and inner in turn.
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(cx + r * std::cos(a));
    pts.push_back(cy + r * std::sin(a));
  }
  return Polygon(std::move(pts));
}

Canvas Star() {
  Canvas c(kIcon, kIcon);
  Paint(c, StarShape(64, 68, 60, 25), Outlined(pal::kGold));
  return c;
}

Canvas Lock() {
  Canvas c(kIcon, kIcon);
  // The shackle: the upper half of a ring standing on the body.
  Sdf shackle = Union(Intersect(Ring(64, 54, 26, 13), Box(64, 30, 48, 30)),
                                Union(Box(38, 64, 6.5f, 12), Box(90, 64, 6.5f, 12)));
  // The shackle goes first: its legs reach down to y 76 and the body, which starts at y 56, must
  // cover their ends.
  Paint(c, shackle, Outlined(pal::kSteelLight, 5, 4));
  Paint(c, Box(64, 88, 44, 32, 9), Outlined(pal::kGold));
  Fill(c, Union(Circle(64, 82, 8), Box(64, 96, 4, 12)), pal::kInk);
  return c;
}

Sdf Tick(float s) {
  return Union(Capsule(38 * s, 66 * s, 56 * s, 84 * s, 8 * s), Capsule(56 * s, 84 * s, 92 * s, 44 * s, 8 * s));
}

Canvas Solved() {
  Canvas c(kIcon, kIcon);
  Paint(c, Circle(64, 64, 56), Outlined(pal::kFriendly));
  Fill(c, Tick(1), Hex(0xffffff));
  return c;
}

Canvas Unsolved() {
  Canvas c(kIcon, kIcon);
  Style s = Outlined(Hex(0x8a8fa0), 5, 3);
  Paint(c, Ring(64, 64, 44, 14), s);
  return c;
}

Sdf Speaker() {
  return Union(Box(34, 64, 14, 18, 3), Polygon({38, 46, 72, 20, 72, 108, 38, 82}));
}

Canvas SoundOn() {
  Canvas c(kIcon, kIcon);
  Paint(c, Speaker(), Outlined(pal::kSteelLight, 5, 4));
  // Keeps only x from 80 on, so the rings around (72, 64) become arcs to the right of the speaker.
  const Sdf right = Box(120, 64, 40, 64);
  for (float r : {22.f, 40.f})
    Paint(c, Intersect(Ring(72, 64, r, 8), right), Outlined(pal::kSteelLight, 3, 0));
  return c;
}

Canvas SoundOff() {
  Canvas c(kIcon, kIcon);
  Paint(c, Speaker(), Outlined(Hex(0x9aa0ad), 5, 4));
  const Sdf cross = Union(Capsule(86, 46, 116, 82, 6), Capsule(86, 82, 116, 46, 6));
  Paint(c, cross, Outlined(pal::kEnemy, 3, 0));
  return c;
}

Canvas Plus() {
  Canvas c(kIcon, kIcon);
  Paint(c, Union(Box(64, 64, 44, 12, 5), Box(64, 64, 12, 44, 5)), Outlined(pal::kGold));
  return c;
}

Canvas GlowIcon() {
  Canvas c(kIcon, kIcon);
  c.FillWith([](float x, float y) {
    const float d = std::hypot(x - 64, y - 64) / 64;
    const float a = std::clamp(1 - d, 0.f, 1.f);
    // Squaring softens the rim: halfway out the alpha is 0.25, not 0.5.
    return Rgb{1, 1, 1, a * a};
  });
  return c;
}

}  // namespace

MenuIcons MenuIconsIn(Assets& assets) {
  MenuIcons m;
  m.star = Keep(assets, "menu/star", Star);
  m.lock = Keep(assets, "menu/lock", Lock);
  m.solved = Keep(assets, "menu/solved", Solved);
  m.unsolved = Keep(assets, "menu/unsolved", Unsolved);
  m.soundOn = Keep(assets, "menu/sound-on", SoundOn);
  m.soundOff = Keep(assets, "menu/sound-off", SoundOff);
  m.plus = Keep(assets, "menu/plus", Plus);
  m.glow = Keep(assets, "menu/glow", GlowIcon);
  return m;
}

}  // namespace gb::art
