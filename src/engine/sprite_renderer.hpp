#pragma once
// A picture drawn at its object's transform. `enabled` shows or hides it.

#include "engine/assets.hpp"
#include "engine/component.hpp"

namespace gb {

class SpriteRenderer : public ComponentBase<SpriteRenderer> {
 public:
  SpriteRenderer() {
    updates_ = false;
    role_ = Role::Sprite;
  }
  explicit SpriteRenderer(SpriteId s, int order = 0) : sprite(s), sortingOrder(order) {
    updates_ = false;
    role_ = Role::Sprite;
  }
  SpriteId sprite = 0;
  Color color;
  // Higher orders are drawn over lower ones; equal orders in creation order.
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  bool operator==(const SpriteRenderer&) const = default;
};

}  // namespace gb
