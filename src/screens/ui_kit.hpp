#pragma once
// The level player's widgets, made one way: the look (PanelStyle) and the
// small builders the screen and its outcome panels share.

#include <string>

#include "engine/assets.hpp"
#include "engine/math.hpp"

namespace gb {

class Button;
class GameObject;
class Image;
class Label;
class Scene;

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
};

namespace ui {

// An object with a fixed rectangle at `pos` from `anchor` (canvas units).
GameObject* Widget(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// The widget's background picture (sliced when it has a sprite).
Image* Backdrop(GameObject* o, SpriteId sprite, Color color);
// A button in the style, with its caption fitted inside.
Button* StyledButton(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 anchor,
                     Vec2 pos, Vec2 size, const std::string& caption, float fontSize);
// A centred panel in the style.
GameObject* StyledPanel(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 size,
                        bool active);

}  // namespace ui
}  // namespace gb
