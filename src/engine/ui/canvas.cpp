/*
 * Works out where widgets lie on their canvas and converts between canvas units (y up) and screen
 * pixels (y down). Placement climbs the parents to the nearest canvas, then resolves anchors,
 * pivot and scale on the way back down.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/game_object.hpp"

namespace gb {

float Canvas::ScaleFactor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  // Blending the logarithms makes opposite stretches cancel evenly. With a 1280 x 720 reference
  // and a match of 0.5, a 2560 x 720 screen gives lw = 1 and lh = 0, so the scale is 2^0.5, about
  // 1.41.
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

Vec2 Canvas::Size(Vec2 screen) const {
  float s = ScaleFactor(screen);
  return {screen.x / s, screen.y / s};
}

Vec2 CanvasToScreen(const Canvas& canvas, Vec2 p, Vec2 screen) {
  float s = canvas.ScaleFactor(screen);
  return {p.x * s, screen.y - p.y * s};
}

Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 p, Vec2 screen) {
  float s = canvas.ScaleFactor(screen);
  return {p.x / s, (screen.y - p.y) / s};
}

const Canvas* CanvasOf(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

UiPlacement PlaceWidget(const GameObject* object, Vec2 screen) {
  UiPlacement out;
  if (!object) return out;
  if (const Canvas* c = object->GetComponent<Canvas>()) {
    Vec2 size = c->Size(screen);
    out.rect = {0, 0, size.x, size.y};
    out.localRect = out.rect;
    out.local = {};
    out.valid = true;
    return out;
  }
  const RectTransform* rt = object->GetComponent<RectTransform>();
  if (!rt || !object->parent()) return out;
  UiPlacement parent = PlaceWidget(object->parent(), screen);
  // A break anywhere in the chain up to the canvas makes the widgets below it invalid too.
  if (!parent.valid) return out;
  const Rect& pr = parent.localRect;
  Vec2 aMin{pr.x + rt->anchorMin.x * pr.w, pr.y + rt->anchorMin.y * pr.h};
  Vec2 aMax{pr.x + rt->anchorMax.x * pr.w, pr.y + rt->anchorMax.y * pr.h};
  // With equal anchors sizeDelta is the size itself; with spread anchors it is added to the span
  // between them.
  Vec2 size{aMax.x - aMin.x + rt->sizeDelta.x, aMax.y - aMin.y + rt->sizeDelta.y};
  Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x,
                aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y};
  Vec3 s = object->localScale();
  out.local.offset = parent.local.Apply(pivotPos);
  out.local.scale = {parent.local.scale.x * s.x, parent.local.scale.y * s.y};
  out.localRect = {-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y};
  Vec2 p0 = out.local.Apply(out.localRect.min());
  Vec2 p1 = out.local.Apply(out.localRect.max());
  // A negative scale swaps the corners, so the rectangle is rebuilt from the smaller ones.
  out.rect = {std::fmin(p0.x, p1.x), std::fmin(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
  out.valid = true;
  return out;
}

}  // namespace gb
