/*
 * Places a container's children from top to bottom in child order: buttons fill rows of `perRow`,
 * while a ListRow closes an unfinished button row and takes a line of its own. `top` and `c` carry
 * the position from child to child, and the container is sized at the end from what was placed.
 */
#include "screens/level_select/list_layout.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace gb {

void PlaceGrid(GameObject* container, const GridSpec& g) {
  const int perRow = g.perRow < 1 ? 1 : g.perRow;
  const float width = static_cast<float>(perRow) * g.increment.x;
  const float rowStep = std::fabs(g.increment.y);
  float top = 0;  // distance from the container's top to the current row
  int c = 0, fullRows = 0;
  bool hasRows = false;
  for (GameObject* child : container->children()) {
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    rt->anchorMin = rt->anchorMax = {0, 1};
    if (const ListRow* row = child->GetComponent<ListRow>()) {
      hasRows = true;
      if (c > 0) {
        top += rowStep;
        c = 0;
      }
      rt->pivot = {0.5f, 0.5f};
      rt->sizeDelta.x = width - 8;
      rt->anchoredPosition = {width * 0.5f, -(top + row->height * 0.5f)};
      top += row->height;
      continue;
    }
    if (c == perRow) {  // a full row the last button left open
      top += rowStep;
      c = 0;
      ++fullRows;
    }
    rt->anchoredPosition = {static_cast<float>(c) * g.increment.x + g.start.x, g.start.y - top};
    ++c;
    if (c == perRow && g.fullOnLastButton) {
      top += rowStep;
      c = 0;
      ++fullRows;
    }
  }
  auto* crt = container->GetComponent<RectTransform>();
  if (!crt) return;
  // With list rows, the height follows the positions reached, plus 16. Without them it counts
  // button rows: 9 buttons at 4 per row leave fullRows at 2, so 3 steps.
  const float height = hasRows ? top + (c > 0 ? rowStep : 0) + 16 : static_cast<float>(fullRows + 1) * g.heightStep;
  crt->sizeDelta = {width, height};
}

}  // namespace gb
