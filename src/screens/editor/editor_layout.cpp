/*
 * Keeps the editor's widgets and the board out of each other's way. PlacingGuard passes changes of
 * the pointer's state on to the editor. EditorLayout's Update calls Arrange only when the screen
 * or the camera's view of the board has changed; Arrange takes the room from Margins, sizes both
 * columns and hands the left one's inner room to LayOutTiles.
 */
#include "screens/editor/editor_layout.hpp"

#include <algorithm>

#include "data/map_data.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/editor/map_editor.hpp"

namespace gb {

void PlacingGuard::FixedUpdate() {
  const bool over = input().pointerOverWidget();
  // The editor is told of changes only, not at every step.
  if (over == over_) return;
  over_ = over;
  if (!editor) return;
  if (over)
    editor->DisablePlacing();
  else
    editor->EnablePlacing();
}

Vec2 EditorLayout::Margins(Vec2 screen) const {
  if (!editor || !editor->maincamera || !editor->mapdata || !canvas || screen.x <= 0 || screen.y <= 0) return {0, 0};
  const Camera& cam = *editor->maincamera;
  // Cell x is drawn at x + 1: the board spans 0.5 to sizeX + 0.5.
  const float left = cam.WorldToScreen({0.5f, 0}, screen).x;
  const float right = screen.x - cam.WorldToScreen({static_cast<float>(editor->mapdata->sizeX) + 0.5f, 0}, screen).x;
  // The camera answers in pixels while the columns are sized in canvas units.
  const float factor = canvas->ScaleFactor(screen);
  return factor > 0 ? Vec2{std::max(0.f, left) / factor, std::max(0.f, right) / factor} : Vec2{0, 0};
}

void EditorLayout::Arrange(Vec2 screen) {
  if (!canvas) return;
  const Vec2 margins = Margins(screen);
  const float height = canvas->Size(screen).y;
  // A column as wide as its margin allows; where even the narrowest does
  // not fit, it shrinks as a whole.
  float leftHeight = 0;
  auto place = [&](GameObject* column, float margin, float least, float most, bool onLeft, float tall) -> float {
    if (!column) return 0;
    const float room = std::max(1.f, margin - 2 * gap);
    const float width = std::clamp(room, least, most);
    // With least = 230 and room = 161 the width stays 230 and the scale becomes 0.7, which draws
    // 161 wide.
    float scale = std::clamp(room / least, 0.5f, 1.f);
    if (tall > 0) scale = std::clamp(std::min(scale, (height - 2 * gap) / tall), 0.3f, 1.f);
    column->SetLocalScale({scale, scale, 1});
    if (auto* rt = column->GetComponent<RectTransform>()) {
      rt->anchorMin = {onLeft ? 0.f : 1.f, 0};
      rt->anchorMax = {onLeft ? 0.f : 1.f, 1};
      rt->pivot = {onLeft ? 0.f : 1.f, 0.5f};
      rt->anchoredPosition = {onLeft ? gap : -gap, 0};
      // The anchors already span the full height, so this is only the difference. At height 600,
      // gap 10 and scale 0.5 the column is 1160 tall in its own units and 580 on screen.
      rt->sizeDelta = {width, (height - 2 * gap) / scale - height};
    }
    if (onLeft) leftHeight = (height - 2 * gap) / scale;
    return width;
  };
  const float leftWidth = place(left, margins.x, leftMin, leftMax, true, 0);
  place(right, margins.y, rightMin, rightMax, false, rightTall);
  // 24 is the tile area's margin of 12 on both sides.
  for (GameObject* grid : tileGrids) LayOutTiles(grid, {leftWidth - 24, leftHeight - gridTop - gridBottom});
}

void EditorLayout::LayOutTiles(GameObject* grid, Vec2 room) const {
  if (!grid) return;
  const int count = static_cast<int>(grid->childCount());
  int columns = 4;
  float size = 0;
  for (int c = 4; c <= 7; ++c) {
    // Rounds up: 33 tiles in 5 columns need 7 rows.
    const int rows = (count + c - 1) / c;
    const float wide = (room.x - static_cast<float>(c - 1) * tileGap) / static_cast<float>(c);
    const float tall = rows > 0 ? (room.y - static_cast<float>(rows - 1) * tileGap) / static_cast<float>(rows) : wide;
    const float s = std::min({64.f, wide, tall});
    // More columns must gain over half a unit, so near ties keep the fewer columns.
    if (s > size + 0.5f) size = s, columns = c;
  }
  size = std::max(size, 16.f);
  const float total = static_cast<float>(columns) * size + static_cast<float>(columns - 1) * tileGap;
  const float x0 = 0.5f * (room.x - total);
  int k = 0;
  for (GameObject* slot : grid->children()) {
    auto* rt = slot->GetComponent<RectTransform>();
    if (!rt) continue;
    const int c = k % columns, r = k / columns;
    rt->SetFixed({0, 1}, {x0 + static_cast<float>(c) * (size + tileGap), -static_cast<float>(r) * (size + tileGap)},
                 {size, size}, {0, 1});
    ++k;
  }
}

void EditorLayout::Update() {
  const Vec2 screen = engine().screenSize();
  Vec4 inputs{};
  if (editor && editor->maincamera && editor->mapdata)
    inputs = {editor->maincamera->orthographicSize, editor->maincamera->gameObject()->position().x,
              static_cast<float>(editor->mapdata->sizeX), 0};
  // arrangedScreen_ starts at -1, so the first frame arranges.
  if (screen == arrangedScreen_ && inputs == arrangedFor_) return;
  Arrange(screen);
  arrangedScreen_ = screen;
  arrangedFor_ = inputs;
}

}  // namespace gb
