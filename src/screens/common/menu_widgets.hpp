#pragma once
// The menu screens' widgets, made one way: texts (translated or not),
// buttons, icons, cards, sliders and scrolling lists in the menu's look.

#include <string>

#include "engine/assets.hpp"
#include "engine/math.hpp"
#include "engine/ui/graphic.hpp"

namespace gb {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ScrollView;
class Slider;
class Toggle;
struct MenuLook;

namespace menu_ui {

// Where a widget sits: `anchor` on its parent, `pivot` on itself.
struct Place {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos{0, 0};
  Vec2 size{100, 40};
  Vec2 pivot{0.5f, 0.5f};
};

GameObject* Box(Scene& s, const std::string& name, GameObject* parent, const Place& p);
// Stretched over the parent, inset by the margins.
GameObject* Fill(Scene& s, const std::string& name, GameObject* parent, float left = 0, float bottom = 0,
                 float right = 0, float top = 0);

// A band across the top of `parent`, `y` below its top edge, as wide as the
// parent less `inset` on each side.
GameObject* Band(Scene& s, const std::string& name, GameObject* parent, float y, float height, float inset = 12);

struct TextLook {
  float size = 22;
  TextAlign align = TextAlign::Left;
  Color color{0.94f, 0.95f, 0.98f, 1};
  bool bold = false;
  bool fit = true;  // shrink to fit the box
};
Label* Text(Scene& s, const std::string& name, GameObject* parent, const Place& p, const std::string& text,
            const TextLook& look);
// A label showing entry `textId` of the text table, kept translated.
Label* Translated(Scene& s, const std::string& name, GameObject* parent, const Place& p, const std::string& textId,
                  const TextLook& look);

// A button in the menu's look; its caption names a text-table entry when
// `textId` is set, else shows `caption` as it is.
Button* MenuButton(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, const Place& p,
                   const std::string& textId, float fontSize = 24, Color face = Color{}, const std::string& caption = "");
// The label of a button made above.
Label* CaptionOf(const Button* b);

Image* Icon(Scene& s, const std::string& name, GameObject* parent, const Place& p, SpriteId sprite,
            Color color = Color::White());
// A rounded panel; `color` defaults to the panel colour.
GameObject* Card(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, const Place& p,
                 Color color = Color{});

// A vertical list that scrolls with the wheel, by dragging and with its bar.
// The view fills `parent` inset by `top`; the content is anchored at the
// view's top left and sized by whoever fills it.
struct ScrollList {
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;
};
ScrollList List(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, float top);

// A check box at the left of `o`, the whole of `o` taking the press; the
// caption goes in the room right of the box (38 units in).
Toggle* CheckBox(Scene& s, const MenuLook& m, GameObject* o);

Slider* MenuSlider(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, const Place& p,
                   float minValue, float maxValue);

}  // namespace menu_ui
}  // namespace gb
