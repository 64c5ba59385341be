/*
 * Draws rounded box pictures in code and gathers the menu's shared style, button state colours and
 * icons into one bundle. Both functions first look in Assets for an earlier result and store what
 * they make there, so the work is done once per Assets and later callers share it.
 */
#include "screens/common/menu_look.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/menu_icons.hpp"

namespace gb {

SpriteId RoundedBoxSprite(Assets& a, const std::string& name, int radius, float rim) {
  // The name alone decides: a second call with the same name but another radius or rim gets the
  // first picture back.
  if (SpriteId id = a.FindSprite(name)) return id;
  // Radius 8 gives a 32 by 32 picture with borders of 8, which leaves a middle of 16 to stretch
  // while the corners keep their shape.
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
      // The nearest point of the inner box, a radius in from each edge. With radius 8, the corner
      // pixel at (0.5, 0.5) measures to (8, 8): about 10.6 - 8 = 2.6 outside, so it is fully
      // clear.
      const float cx = std::clamp(px, r, size - r), cy = std::clamp(py, r, size - r);
      const float d = std::hypot(px - cx, py - cy) - r;  // distance outside the rounded box
      // Fades over one pixel across the edge: opaque at d = -0.5, half at 0, clear at 0.5.
      const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
      // A light rim along the edge; inside, a faint shade darker at the bottom.
      const float shade = -d < rim ? 1.f : 0.8f + 0.12f * (1 - py / size);
      const auto c = static_cast<uint32_t>(std::lround(std::clamp(shade, 0.f, 1.f) * 255));
      const auto al = static_cast<uint32_t>(std::lround(alpha * 255));
      // Red goes in the top byte and alpha in the lowest.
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
  const art::MenuIcons icons = art::MenuIconsIn(assets);
  m.star = icons.star;
  m.lock = icons.lock;
  m.solved = icons.solved;
  m.unsolved = icons.unsolved;
  m.soundOn = icons.soundOn;
  m.soundOff = icons.soundOff;
  m.plus = icons.plus;
  m.glow = icons.glow;
  // Returns the kept bundle, not m, which ends with this call.
  return assets.KeepBundle(kKey, m);
}

}  // namespace gb
