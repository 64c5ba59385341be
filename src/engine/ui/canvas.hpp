#pragma once
// The root of a widget tree. Its reference resolution is scaled to the window
// by blending the width and height ratios (`matchWidthOrHeight`: 0 follows
// the width, 1 the height), so layouts keep their proportions on windows of
// any shape.
//
// Gridbeam's screens use 1280 x 720 with a match of 0.5: on a 16:9 window one
// canvas unit is one pixel at 1280 x 720; a 4:3 window gets a taller canvas,
// a 21:9 window a wider one.

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace gb {

class GameObject;

class Canvas : public ComponentBase<Canvas> {
 public:
  Canvas() {
    updates_ = false;
    role_ = Role::Canvas;
  }
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  // A modal canvas (an ad card) that covers the screen with a raycast
  // target takes the pointer and every key while it shows: after its own
  // widgets have had them, nothing behind it sees a key that frame.
  bool modal = false;

  // Screen pixels per canvas unit.
  float ScaleFactor(Vec2 screen) const;
  // The canvas size in canvas units for a screen of this size.
  Vec2 Size(Vec2 screen) const;
  bool operator==(const Canvas&) const = default;
};

// Where a widget object lies on its canvas, given the screen size.
UiPlacement PlaceWidget(const GameObject* object, Vec2 screen);
// Canvas units to screen pixels (origin top-left, y down) and back.
Vec2 CanvasToScreen(const Canvas& canvas, Vec2 p, Vec2 screen);
Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 p, Vec2 screen);
// The canvas a widget belongs to (the nearest one above it).
const Canvas* CanvasOf(const GameObject* object);

}  // namespace gb
