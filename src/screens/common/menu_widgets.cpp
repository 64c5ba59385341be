/*
 * Builds the menu's widgets as scene objects: each function creates an object under a parent,
 * gives it a rectangle and adds the graphics and controls. Box, Fill and Band decide the
 * rectangle, and the larger builders start from them and wire the parts together. Colours and
 * sprites come from the MenuLook passed in, apart from a few fixed shades for tracks and handles.
 * Positions and ranges are only starting values, which the caller may change through the returned
 * pointer.
 */
#include "screens/common/menu_widgets.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "i18n/translation.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/ui_kit.hpp"

namespace gb::menu_ui {

// Unlike ui::Widget, this passes the pivot on as well, so a widget can be placed by its corner or
// edge.
GameObject* Box(Scene& s, const std::string& name, GameObject* parent, const Place& p) {
  GameObject* o = s.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->SetFixed(p.anchor, p.pos, p.size, p.pivot);
  return o;
}

// The margins go in the order left, bottom, right, top, the same as SetStretch takes them.
GameObject* Fill(Scene& s, const std::string& name, GameObject* parent, float left, float bottom, float right,
                 float top) {
  GameObject* o = s.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->SetStretch(left, bottom, right, top);
  return o;
}

// The anchors span the parent's top edge, so the width in sizeDelta is a difference from the
// parent's: an inset of 12 gives -24, and a parent 400 wide gets a band 376 wide. The pivot on the
// top edge makes the height grow downwards from y.
GameObject* Band(Scene& s, const std::string& name, GameObject* parent, float y, float height, float inset) {
  GameObject* o = s.CreateObject(name, parent);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {-2 * inset, height};
  rt->anchoredPosition = {0, -y};
  return o;
}

Label* Text(Scene& s, const std::string& name, GameObject* parent, const Place& p, const std::string& text,
            const TextLook& look) {
  Label* l = Box(s, name, parent, p)->AddComponent<Label>(text, look.size);
  l->alignment = look.align;
  l->color = look.color;
  l->bold = look.bold;
  l->bestFit = look.fit;
  return l;
}

// The id itself is the label's first text, until Translate ties the label to the table entry.
Label* Translated(Scene& s, const std::string& name, GameObject* parent, const Place& p, const std::string& textId,
                  const TextLook& look) {
  Label* l = Text(s, name, parent, p, textId, look);
  Translate(l, textId);
  return l;
}

// A non-empty textId wins over caption, which is then ignored.
Button* MenuButton(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, const Place& p,
                   const std::string& textId, float fontSize, Color face, const std::string& caption) {
  Button* b = ui::StyledButton(s, m.style, name, parent, p.anchor, p.pos, p.size, textId.empty() ? caption : textId,
                               fontSize);
  // StyledButton takes no pivot, so it is set afterwards; p.pos then says where that point of the
  // button lies.
  b->gameObject()->GetComponent<RectTransform>()->pivot = p.pivot;
  b->colors = m.states;
  // A default Color means no choice was made and leaves the style's button colour in place.
  if (face != Color{}) b->targetGraphic->color = face;
  if (!textId.empty()) Translate(CaptionOf(b), textId);
  return b;
}

// Relies on the caption being the button's first child, as StyledButton makes it; icons and other
// children have to be added after it. Gives null when there is no first child.
Label* CaptionOf(const Button* b) {
  GameObject* c = b->gameObject()->GetChild(0);
  return c ? c->GetComponent<Label>() : nullptr;
}

Image* Icon(Scene& s, const std::string& name, GameObject* parent, const Place& p, SpriteId sprite, Color color) {
  Image* img = Box(s, name, parent, p)->AddComponent<Image>(sprite, color);
  img->preserveAspect = true;
  // The picture takes no presses, so they reach the button it lies on.
  img->raycastTarget = false;
  return img;
}

GameObject* Card(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, const Place& p,
                 Color color) {
  GameObject* o = Box(s, name, parent, p);
  // A default Color stands for the style's panel colour.
  ui::Backdrop(o, m.style.panelSprite, color == Color{} ? m.style.panel : color);
  return o;
}

// The view starts 400 by 400, centred across the parent with its top edge `top` below the
// parent's. The viewport and the bar are stretched to the view, so they follow when the caller
// resizes it.
ScrollList List(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, float top) {
  GameObject* view = Box(s, name, parent, {{0.5f, 1}, {0, -top}, {400, 400}, {0.5f, 1}});
  ScrollView* sv = view->AddComponent<ScrollView>();
  sv->scrollSensitivity = 60;
  // The 22 units kept free on the right hold the bar, 12 wide, and a gap of 10.
  GameObject* viewport = Fill(s, "Viewport", view, 0, 0, 22, 0);
  sv->viewport = viewport->GetComponent<RectTransform>();
  // A clear picture over the viewport takes the wheel and the drags
  // between the buttons.
  viewport->AddComponent<Image>(0, Color::Clear());
  GameObject* content = s.CreateObject("Content", viewport);
  sv->content = content->AddComponent<RectTransform>();
  // The content starts with no size at the top left corner; whoever fills the list has to give it
  // one.
  sv->content->SetFixed({0, 1}, {0, 0}, {0, 0}, {0, 1});

  GameObject* bar = Box(s, "Scrollbar", view, {{1, 0.5f}, {0, 0}, {12, 0}, {1, 0.5f}});
  // Spreading the anchors over the full height turns the bar's height of 0 into "as tall as the
  // view", while its width stays 12.
  bar->GetComponent<RectTransform>()->anchorMin = {1, 0};
  bar->GetComponent<RectTransform>()->anchorMax = {1, 1};
  ui::Backdrop(bar, m.style.buttonSprite, Color{0.14f, 0.13f, 0.2f, 1});
  Scrollbar* sb = bar->AddComponent<Scrollbar>();
  GameObject* handle = s.CreateObject("Handle", bar);
  sb->handleRect = handle->AddComponent<RectTransform>();
  Image* hi = ui::Backdrop(handle, m.style.buttonSprite, Color{0.45f, 0.5f, 0.62f, 1});
  sb->targetGraphic = hi;
  sb->colors = m.states;
  // The wheel, a drag and the arrows scroll the list; Tab skips the bar.
  sb->navigable = false;
  sv->verticalScrollbar = sb;
  return {sv, sv->content};
}

// The clear picture makes the whole row take the press, not just the box. The row must have its
// rectangle already, since none is added here. The box spans 2 to 30 units from the left, which
// leaves 8 before a caption at 38.
Toggle* CheckBox(Scene& s, const MenuLook& m, GameObject* o) {
  o->AddComponent<Image>(0, Color::Clear());
  Toggle* t = o->AddComponent<Toggle>();
  GameObject* box = Box(s, "Box", o, {{0, 0.5f}, {2, 0}, {28, 28}, {0, 0.5f}});
  t->targetGraphic = ui::Backdrop(box, m.style.buttonSprite, m.style.field);
  t->colors = m.states;
  Label* tick = Fill(s, "Check", box)->AddComponent<Label>("\u2713", 24);
  tick->color = m.chosen;
  tick->bold = true;
  t->graphic = tick;
  return t;
}

Slider* MenuSlider(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, const Place& p,
                   float minValue, float maxValue) {
  GameObject* o = Box(s, name, parent, p);
  o->AddComponent<Image>(0, Color::Clear());
  Slider* slider = o->AddComponent<Slider>();
  // Equal margins above and below leave a strip 10 units high in the middle: a slider 30 high gets
  // margins of 10 each. The fill area uses the same margins, so that the fill covers the track
  // exactly.
  GameObject* track = Fill(s, "Track", o, 0, p.size.y * 0.5f - 5, 0, p.size.y * 0.5f - 5);
  ui::Backdrop(track, m.style.buttonSprite, Color{0.14f, 0.13f, 0.2f, 1});
  GameObject* fillArea = Fill(s, "Fill Area", o, 0, p.size.y * 0.5f - 5, 0, p.size.y * 0.5f - 5);
  GameObject* fill = s.CreateObject("Fill", fillArea);
  slider->fillRect = fill->AddComponent<RectTransform>();
  slider->fillRect->sizeDelta = {0, 0};
  ui::Backdrop(fill, m.style.buttonSprite, m.chosen);
  GameObject* handleArea = Fill(s, "Handle Area", o);
  GameObject* handle = s.CreateObject("Handle", handleArea);
  slider->handleRect = handle->AddComponent<RectTransform>();
  // The handle is as wide as the slider is high.
  slider->handleRect->sizeDelta = {p.size.y, 0};
  Image* hi = ui::Backdrop(handle, m.style.buttonSprite, Color{0.8f, 0.82f, 0.88f, 1});
  slider->targetGraphic = hi;
  slider->colors = m.states;
  slider->minValue = minValue;
  slider->maxValue = maxValue;
  // The slider starts at its lowest value; the caller sets the real one afterwards.
  slider->value = minValue;
  return slider;
}

}  // namespace gb::menu_ui
