#pragma once
// A viewport over content larger than itself. The content's position is set
// from the normalized position (0 = bottom or left end, 1 = top or right
// end) and clamped so the content never leaves the viewport empty.

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class ScrollView : public ComponentBase<ScrollView> {
 public:
  ScrollView() { updates_ = false; }
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  Scrollbar* verticalScrollbar = nullptr;
  bool vertical = true;
  bool horizontal = false;
  // Canvas units scrolled per wheel step.
  float scrollSensitivity = 40;
  UiEvent<Vec2> onValueChanged;

  // Position of the content: 0 = bottom end shown, 1 = top end shown.
  float verticalNormalizedPosition() const { return vpos_; }
  void SetVerticalNormalizedPosition(float v, bool notify = true);
  float horizontalNormalizedPosition() const { return hpos_; }
  void SetHorizontalNormalizedPosition(float v, bool notify = true);
  // Scrolls by a distance in canvas units (positive moves toward the top).
  void ScrollBy(float canvasUnits, Vec2 screen);
  // Lays the content out again for the current normalized positions
  // (call after changing the content's size).
  void Refresh(Vec2 screen);
  // Overflow of the content beyond the viewport, in canvas units.
  Vec2 Overflow(Vec2 screen) const;
  // Scrolls (vertically) the least that brings `object`, inside the
  // content, wholly into the viewport.
  void ScrollIntoView(const GameObject* object, Vec2 screen);

  void RemapReferences(const ReferenceMap& m) override {
    m.Fix(viewport);
    m.Fix(content);
    m.Fix(verticalScrollbar);
  }

 private:
  float vpos_ = 1;
  float hpos_ = 0;
  Vec2 lastScreen_{1280, 720};
};

// The scroll view whose viewport is this object (a scroll view's viewport is
// its own object or one of its children), or null: its rectangle cuts what
// lies inside it, for drawing and for the pointer alike.
const ScrollView* ViewportOwner(const GameObject* object);

}  // namespace gb
