/*
 * Turns a normalized scroll position into the content's anchored position and passes it on to the
 * scrollbar. ScrollBy and ScrollIntoView divide a distance in canvas units by the overflow and
 * hand the result to the setters, which clamp it, store it and call Refresh. The setters take no
 * screen size and use the one kept by the last Refresh or ScrollBy, so one of those has to run
 * first after the window changes.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace gb {

Vec2 ScrollView::Overflow(Vec2 screen) const {
  if (!viewport || !content) return {0, 0};
  UiPlacement v = PlaceWidget(viewport->gameObject(), screen);
  UiPlacement c = PlaceWidget(content->gameObject(), screen);
  if (!v.valid || !c.valid) return {0, 0};
  return {std::max(0.0f, c.rect.w - v.rect.w), std::max(0.0f, c.rect.h - v.rect.h)};
}

void ScrollView::ScrollIntoView(const GameObject* object, Vec2 screen) {
  if (!viewport || !vertical || !object) return;
  UiPlacement vp = PlaceWidget(viewport->gameObject(), screen);
  Vec2 over = Overflow(screen);
  if (!vp.valid || over.y <= 0) return;
  UiPlacement now = PlaceWidget(object, screen);
  if (!now.valid) return;
  // With the viewport at y 100 and the object at y 60, below is 40; an overflow of 400 lowers the
  // position by 0.1, which lifts the content 40 units. An object sticking out at both ends follows
  // this branch.
  float below = vp.rect.y - now.rect.y;
  float above = (now.rect.y + now.rect.h) - (vp.rect.y + vp.rect.h);
  if (below > 0) SetVerticalNormalizedPosition(vpos_ - below / over.y);
  else if (above > 0) SetVerticalNormalizedPosition(vpos_ + above / over.y);
}

void ScrollView::Refresh(Vec2 screen) {
  lastScreen_ = screen;
  if (!viewport || !content) return;
  Vec2 over = Overflow(screen);
  // Content is anchored to the viewport's top-left corner; moving it up by
  // `over.y` shows its bottom end.
  content->anchorMin = content->anchorMax = {0, 1};
  content->pivot = {0, 1};
  content->anchoredPosition = {-over.x * hpos_, over.y * (1 - vpos_)};
  if (verticalScrollbar) {
    UiPlacement v = PlaceWidget(viewport->gameObject(), screen);
    UiPlacement c = PlaceWidget(content->gameObject(), screen);
    float size = (c.valid && c.rect.h > 0 && v.valid) ? std::min(1.0f, v.rect.h / c.rect.h) : 1.0f;
    verticalScrollbar->size = size;
    verticalScrollbar->SetValue(vpos_, false);
    // SetValue returns early on an unchanged position, so a new size alone reaches the handle only
    // through this call.
    verticalScrollbar->UpdateVisuals();
  }
}

void ScrollView::SetVerticalNormalizedPosition(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  bool changed = v != vpos_;
  vpos_ = v;
  Refresh(lastScreen_);
  // Listeners run last, when the content already stands at its new place.
  if (changed && notify) onValueChanged.Invoke({hpos_, vpos_});
}

void ScrollView::SetHorizontalNormalizedPosition(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  bool changed = v != hpos_;
  hpos_ = v;
  Refresh(lastScreen_);
  if (changed && notify) onValueChanged.Invoke({hpos_, vpos_});
}

const ScrollView* ViewportOwner(const GameObject* o) {
  if (!o) return nullptr;
  for (const GameObject* host : {o, static_cast<const GameObject*>(o->parent())}) {
    if (!host) continue;
    const auto* sv = host->GetComponent<ScrollView>();
    if (sv && sv->enabled() && sv->viewport && sv->viewport->gameObject() == o) return sv;
  }
  return nullptr;
}

void ScrollView::ScrollBy(float units, Vec2 screen) {
  lastScreen_ = screen;
  Vec2 over = Overflow(screen);
  // The horizontal axis gets the step only when the vertical one is off or has no overflow.
  if (vertical && over.y > 0) SetVerticalNormalizedPosition(vpos_ + units / over.y);
  else if (horizontal && over.x > 0) SetHorizontalNormalizedPosition(hpos_ - units / over.x);
}

}  // namespace gb
