#pragma once
// Widgets made one way, in the game's look (PanelStyle): the small builders
// the screens share.

#include <string>

#include "engine/assets.hpp"
#include "engine/math.hpp"
#include "screens/common/panel_style.hpp"

namespace gb {

class Button;
class GameObject;
class Image;
class Label;
class Scene;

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
