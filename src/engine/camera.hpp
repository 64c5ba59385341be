#pragma once
// An orthographic camera looking down the z axis from its object's position.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class Camera : public ComponentBase<Camera> {
 public:
  Camera() {
    updates_ = false;
    role_ = Role::Camera;
  }
  // Half the visible height, in world units.
  float orthographicSize = 5;
  Color backgroundColor{0.08f, 0.09f, 0.11f, 1};

  // Screen pixels have their origin at the top-left, y down.
  Vec2 WorldToScreen(Vec2 world, Vec2 screenSize) const;
  Vec2 ScreenToWorld(Vec2 screen, Vec2 screenSize) const;
  // World units per screen pixel.
  float UnitsPerPixel(Vec2 screenSize) const {
    return screenSize.y > 0 ? 2 * orthographicSize / screenSize.y : 0;
  }
};

}  // namespace gb
