#pragma once
// How the level lists place their children: a grid of buttons, row by row
// from the top left, with full-width rows (a topic's title, a note) that
// end the row before them and take a height of their own.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class GameObject;

// Marks a child of a list as a full-width row.
class ListRow : public ComponentBase<ListRow> {
 public:
  ListRow() { updates_ = false; }
  float height = 48;
  bool operator==(const ListRow&) const = default;
};

struct GridSpec {
  int perRow = 1;
  Vec2 start;      // the first button's centre from the top-left corner (y negative)
  Vec2 increment;  // from one button to the next along x, from one row to the next along y
  float heightStep = 160;
  // The campaign pages count a row as full once its last button is placed
  // (100 buttons at 5 a row: 20 full rows); the custom list only once a
  // button follows it (4 buttons at 4 a row: no full row yet).
  bool fullOnLastButton = true;
};

// Places every child of `container` (anchored at its top left) and sizes
// the container. Without full-width rows the height is (full rows + 1) x
// heightStep, as the lists have always been; with them it is what the rows
// and buttons take.
void PlaceGrid(GameObject* container, const GridSpec& grid);

}  // namespace gb
