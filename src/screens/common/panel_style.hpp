#pragma once
// The look every screen's panels and buttons share: colours, and a rounded
// box with a light rim that panels and buttons are nine-sliced from.

#include "engine/assets.hpp"
#include "engine/math.hpp"

namespace gb {

// Sprites, when given, are nine-sliced and tinted by the colours.
struct PanelStyle {
  Color panel{0.102f, 0.086f, 0.149f, 0.94f};
  Color button{0.3f, 0.35f, 0.45f, 1};
  Color text{0.94f, 0.95f, 0.98f, 1};
  Color dim{0.66f, 0.7f, 0.78f, 1};
  Color accent{0.949f, 0.757f, 0.306f, 1};
  Color victory{0.31f, 0.75f, 0.35f, 1};
  Color defeat{0.85f, 0.27f, 0.24f, 1};
  Color field{0.95f, 0.96f, 0.98f, 1};
  SpriteId panelSprite = 0, buttonSprite = 0;
  ClipId clickSound = 0;  // heard when a button is pressed
};

// The game's style with its rounded boxes (made once per engine's assets).
PanelStyle GamePanelStyle(Assets& assets);

}  // namespace gb
