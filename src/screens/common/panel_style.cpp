#include "screens/common/panel_style.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "art/board_art.hpp"

namespace gb {

namespace {

// A rounded box with a light rim, nine-sliced and tinted by the widgets:
// panels and buttons share it. Made once per engine.
SpriteId RoundedBox(Assets& a, const std::string& name, int radius, float rim) {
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

}  // namespace

PanelStyle GamePanelStyle(Assets& a) {
  PanelStyle st;
  st.panelSprite = RoundedBox(a, "ui/panel", 12, 2);
  st.buttonSprite = RoundedBox(a, "ui/button", 10, 1.5f);
  st.clickSound = art::ClickSound(a);
  return st;
}

}  // namespace gb
