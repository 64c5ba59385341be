#include "screens/common/menu_look.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/palette.hpp"
#include "art/raster.hpp"

namespace gb {

namespace {

using art::Canvas;
using art::Hex;
using art::Rgb;
using art::Style;

constexpr int kIcon = 128;  // drawn large: icons are scaled down, never up

SpriteId Keep(Assets& assets, const Canvas& c, const std::string& name) {
  if (SpriteId id = assets.FindSprite(name)) return id;
  return assets.AddSprite(art::ToSprite(c, name));
}

Style Outlined(Rgb fill, float outline = 6, float bevel = 7) {
  Style s;
  s.fill = fill;
  s.outline = art::pal::kInk;
  s.outlineWidth = outline;
  s.bevel = bevel;
  s.shadow = 4;
  return s;
}

art::Sdf StarShape(float cx, float cy, float outer, float inner) {
  std::vector<float> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -art::kPi / 2 + static_cast<float>(i) * art::kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(cx + r * std::cos(a));
    pts.push_back(cy + r * std::sin(a));
  }
  return art::Polygon(std::move(pts));
}

Canvas Star() {
  Canvas c(kIcon, kIcon);
  art::Paint(c, StarShape(64, 68, 60, 25), Outlined(art::pal::kGold));
  return c;
}

Canvas Lock() {
  Canvas c(kIcon, kIcon);
  // The shackle: the upper half of a ring standing on the body.
  art::Sdf shackle = art::Union(art::Intersect(art::Ring(64, 54, 26, 13), art::Box(64, 30, 48, 30)),
                                art::Union(art::Box(38, 64, 6.5f, 12), art::Box(90, 64, 6.5f, 12)));
  art::Paint(c, shackle, Outlined(art::pal::kSteelLight, 5, 4));
  art::Paint(c, art::Box(64, 88, 44, 32, 9), Outlined(art::pal::kGold));
  art::Fill(c, art::Union(art::Circle(64, 82, 8), art::Box(64, 96, 4, 12)), art::pal::kInk);
  return c;
}

art::Sdf Tick(float s) {
  return art::Union(art::Capsule(38 * s, 66 * s, 56 * s, 84 * s, 8 * s), art::Capsule(56 * s, 84 * s, 92 * s, 44 * s, 8 * s));
}

Canvas Solved() {
  Canvas c(kIcon, kIcon);
  art::Paint(c, art::Circle(64, 64, 56), Outlined(art::pal::kFriendly));
  art::Fill(c, Tick(1), Hex(0xffffff));
  return c;
}

Canvas Unsolved() {
  Canvas c(kIcon, kIcon);
  Style s = Outlined(Hex(0x8a8fa0), 5, 3);
  art::Paint(c, art::Ring(64, 64, 44, 14), s);
  return c;
}

art::Sdf Speaker() {
  return art::Union(art::Box(34, 64, 14, 18, 3), art::Polygon({38, 46, 72, 20, 72, 108, 38, 82}));
}

Canvas SoundOn() {
  Canvas c(kIcon, kIcon);
  art::Paint(c, Speaker(), Outlined(art::pal::kSteelLight, 5, 4));
  const art::Sdf right = art::Box(120, 64, 40, 64);
  for (float r : {22.f, 40.f})
    art::Paint(c, art::Intersect(art::Ring(72, 64, r, 8), right), Outlined(art::pal::kSteelLight, 3, 0));
  return c;
}

Canvas SoundOff() {
  Canvas c(kIcon, kIcon);
  art::Paint(c, Speaker(), Outlined(Hex(0x9aa0ad), 5, 4));
  const art::Sdf cross = art::Union(art::Capsule(86, 46, 116, 82, 6), art::Capsule(86, 82, 116, 46, 6));
  art::Paint(c, cross, Outlined(art::pal::kEnemy, 3, 0));
  return c;
}

Canvas Plus() {
  Canvas c(kIcon, kIcon);
  art::Paint(c, art::Union(art::Box(64, 64, 44, 12, 5), art::Box(64, 64, 12, 44, 5)), Outlined(art::pal::kGold));
  return c;
}

Canvas Glow() {
  Canvas c(kIcon, kIcon);
  c.FillWith([](float x, float y) {
    const float d = std::hypot(x - 64, y - 64) / 64;
    const float a = std::clamp(1 - d, 0.f, 1.f);
    return Rgb{1, 1, 1, a * a};
  });
  return c;
}

}  // namespace

SpriteId RoundedBoxSprite(Assets& a, const std::string& name, int radius, float rim) {
  if (SpriteId id = a.FindSprite(name)) return id;
  const int n = 4 * radius;
  SpriteAsset sp;
  sp.name = name;
  sp.width = sp.height = n;
  sp.pixelsPerUnit = 1;
  for (float& b : sp.border) b = static_cast<float>(radius);
  sp.pixels.resize(static_cast<std::size_t>(n * n));
  const float r = static_cast<float>(radius), size = static_cast<float>(n);
  for (int yy = 0; yy < n; ++yy)
    for (int xx = 0; xx < n; ++xx) {
      const float px = static_cast<float>(xx) + 0.5f, py = static_cast<float>(yy) + 0.5f;
      const float cx = std::clamp(px, r, size - r), cy = std::clamp(py, r, size - r);
      const float d = std::hypot(px - cx, py - cy) - r;  // distance outside the rounded box
      const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
      // A light rim along the edge; inside, a faint shade darker at the bottom.
      const float shade = -d < rim ? 1.f : 0.8f + 0.12f * (1 - py / size);
      const auto c = static_cast<uint32_t>(std::lround(std::clamp(shade, 0.f, 1.f) * 255));
      const auto al = static_cast<uint32_t>(std::lround(alpha * 255));
      sp.pixels[static_cast<std::size_t>(yy * n + xx)] = c << 24 | c << 16 | c << 8 | al;
    }
  return a.AddSprite(std::move(sp));
}

const MenuLook& MenuLookFor(Assets& assets) {
  static const std::string kKey = "menu/look";
  if (const MenuLook* look = assets.FindBundle<MenuLook>(kKey)) return *look;
  MenuLook m;
  // The level player's style, click included, so that every screen's
  // buttons look and sound alike.
  m.style = GamePanelStyle(assets);
  m.states.normal = {1, 1, 1, 1};
  m.states.highlighted = {1.25f, 1.25f, 1.25f, 1};
  m.states.selected = {1.15f, 1.15f, 1.2f, 1};
  m.states.pressed = {0.72f, 0.72f, 0.78f, 1};
  m.states.disabled = {0.7f, 0.7f, 0.74f, 1};
  m.star = Keep(assets, Star(), "menu/star");
  m.lock = Keep(assets, Lock(), "menu/lock");
  m.solved = Keep(assets, Solved(), "menu/solved");
  m.unsolved = Keep(assets, Unsolved(), "menu/unsolved");
  m.soundOn = Keep(assets, SoundOn(), "menu/sound-on");
  m.soundOff = Keep(assets, SoundOff(), "menu/sound-off");
  m.plus = Keep(assets, Plus(), "menu/plus");
  m.glow = Keep(assets, Glow(), "menu/glow");
  return assets.KeepBundle(kKey, m);
}

}  // namespace gb
