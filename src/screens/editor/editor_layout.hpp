#pragma once
// The editor screen's helpers beside the controller.
//
// PlacingGuard: the pointer never paints through a widget. While the pointer
// is over a panel or a button (the widget system says so), placing is
// disabled; when it comes back onto the board, placing is enabled again. It
// runs its fixed step before the editor's, so the editor's pointer step
// already knows.
//
// EditorLayout: keeps the two columns in the margins the camera leaves
// left and right of the board, as wide as those margins allow (within
// limits) and as tall as the window, and lays the palettes' tile buttons
// out in as many columns as the width holds. Runs every frame, so a resized
// window or a resized map is followed at once.

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class Canvas;
class GameObject;
class MapEditor;

class PlacingGuard : public ComponentBase<PlacingGuard> {
 public:
  MapEditor* editor = nullptr;
  void FixedUpdate() override;

 private:
  bool over_ = false;
};

class EditorLayout : public ComponentBase<EditorLayout> {
 public:
  MapEditor* editor = nullptr;
  const Canvas* canvas = nullptr;
  GameObject* left = nullptr;   // anchored left, stretched over the height
  GameObject* right = nullptr;  // anchored right, stretched over the height
  std::vector<GameObject*> tileGrids;  // each palette's page of tile buttons (slots in code order)
  float gap = 10;
  float leftMin = 230, leftMax = 330;
  float rightMin = 150, rightMax = 220;
  // The right column's buttons need this much height (in its own units): a
  // shorter window shrinks the column as a whole rather than overlap them.
  float rightTall = 700;
  float tileGap = 6;
  // The tile grids' room: the column less these, above and below.
  float gridTop = 160, gridBottom = 150;

  // The room left and right of the board, in canvas units, for a screen size.
  Vec2 Margins(Vec2 screen) const;
  void Arrange(Vec2 screen);
  // Lays out one grid of tile slots in a room of this size: as large as
  // they can be (at most a board cell's 64), in 4 to 7 columns.
  void LayOutTiles(GameObject* grid, Vec2 room) const;

  void Update() override;

 private:
  Vec2 arrangedScreen_{-1, -1};
  Vec4 arrangedFor_{};
};

}  // namespace gb
