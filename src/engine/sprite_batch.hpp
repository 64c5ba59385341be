#pragma once
// Many pictures drawn by one component: each piece a sprite placed and
// turned in the object's space, all in the batch's colour and sorting
// order, drawn in the order of the list as that many sprite renderers made
// one after another would draw. For pictures that come and go together
// (a beam's cells), without an object per picture.

#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"

namespace gb {

class SpriteBatch : public ComponentBase<SpriteBatch> {
 public:
  SpriteBatch() {
    updates_ = false;
    role_ = Role::Sprites;
  }
  explicit SpriteBatch(int order) : SpriteBatch() { sortingOrder = order; }

  struct Piece {
    SpriteId sprite = 0;
    Vec2 position;      // the pivot, in the object's space
    float rotation = 0;  // degrees, over the object's
    bool operator==(const Piece&) const = default;
  };
  std::vector<Piece> pieces;
  Color color;
  int sortingOrder = 0;
  bool operator==(const SpriteBatch&) const = default;
};

}  // namespace gb
