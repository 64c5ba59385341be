#pragma once
// The look of the menu screens: the level player's panel style (the same
// rounded panels and buttons, so the menu and the board read as one game)
// plus the menu's own pictures (art/menu_icons.hpp), once per engine.

#include "engine/assets.hpp"
#include "engine/math.hpp"
#include "engine/ui/selectable.hpp"
#include "screens/common/ui_kit.hpp"

namespace gb {

struct MenuLook {
  PanelStyle style;
  Color background{0.063f, 0.059f, 0.09f, 1};  // behind every panel
  Color card{0.16f, 0.145f, 0.22f, 0.96f};      // a panel inside a panel
  Color tile{0.36f, 0.42f, 0.53f, 1};           // a level button
  Color tileLocked{0.24f, 0.25f, 0.3f, 1};
  Color danger{0.72f, 0.25f, 0.22f, 1};         // a button that deletes
  Color chosen{0.25f, 0.6f, 0.88f, 1};          // the option in force
  // A tint block that brightens on hover and darkens when pressed (the
  // pictures are drawn light enough to be brightened).
  ColorBlock states;

  SpriteId star = 0;      // a gold star
  SpriteId lock = 0;      // a padlock
  SpriteId solved = 0;    // a green badge with a tick
  SpriteId unsolved = 0;  // an empty ring
  SpriteId soundOn = 0;   // a speaker with waves
  SpriteId soundOff = 0;  // a speaker with a cross
  SpriteId plus = 0;      // the new-map sign
  SpriteId glow = 0;      // a soft round light for the backdrop
};

// Built on the first call for an engine's assets and kept with them.
const MenuLook& MenuLookFor(Assets& assets);

// A rounded box with a light rim, nine-sliced and tinted by the widgets (the
// level player's panels and buttons use the same picture, by name).
SpriteId RoundedBoxSprite(Assets& assets, const std::string& name, int radius, float rim);

}  // namespace gb
