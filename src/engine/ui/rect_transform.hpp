#pragma once
// Anchored rectangles on a canvas, in canvas units (the canvas's reference
// resolution scaled to the window; y grows upward, origin bottom-left).
//
// A widget's rectangle follows its parent's: the anchors pick two points of
// the parent (0..1 on each axis), `sizeDelta` is the size beyond the span of
// the anchors, and `anchoredPosition` places the pivot relative to the anchor
// point. The object's scale scales the widget and its children about the pivot.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class RectTransform : public ComponentBase<RectTransform> {
 public:
  RectTransform() { updates_ = false; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Anchors all on one point with a fixed size.
  void SetFixed(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f}) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
  }
  // Stretched over the parent, inset by the given margins.
  void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  }
  bool operator==(const RectTransform&) const = default;
};

// Maps a widget's local space (origin at its pivot) to canvas space.
struct UiTransform {
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

struct UiPlacement {
  Rect rect;            // in canvas units
  UiTransform local;    // the widget's own space to canvas space
  Rect localRect;       // the widget's rectangle in its own space
  bool valid = false;
};

}  // namespace gb
