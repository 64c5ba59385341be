/*
 * Builds the basic widgets from a PanelStyle: Widget makes the placed object, Backdrop gives it a
 * picture, and the button and panel builders combine the two.
 */
#include "screens/common/ui_kit.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace gb::ui {

GameObject* Widget(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = s.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->SetFixed(anchor, pos, size);
  return o;
}

// Sprite 0 means a plain coloured rectangle, which has no borders to slice.
Image* Backdrop(GameObject* o, SpriteId sprite, Color color) {
  Image* img = o->AddComponent<Image>(sprite, color);
  img->sliced = sprite != 0;
  return img;
}

Button* StyledButton(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 anchor,
                     Vec2 pos, Vec2 size, const std::string& caption, float fontSize) {
  GameObject* o = Widget(s, name, parent, anchor, pos, size);
  Image* img = Backdrop(o, st.buttonSprite, st.button);
  Button* b = o->AddComponent<Button>();
  b->targetGraphic = img;
  b->clickSound = st.clickSound;
  // The caption has to stay the button's first child, because menu_ui::CaptionOf looks for it
  // there.
  GameObject* t = s.CreateObject(name + " caption", o);
  // The margins keep the text 6 units from the sides and 2 from the top and bottom.
  t->AddComponent<RectTransform>()->SetStretch(6, 2, 6, 2);
  Label* l = t->AddComponent<Label>(caption, fontSize);
  l->color = st.text;
  l->bestFit = true;
  return b;
}

GameObject* StyledPanel(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 size,
                        bool active) {
  GameObject* o = Widget(s, name, parent, {0.5f, 0.5f}, {0, 0}, size);
  Backdrop(o, st.panelSprite, st.panel);
  // An inactive panel is still built whole, so showing it later takes only SetActive(true).
  o->SetActive(active);
  return o;
}

}  // namespace gb::ui
