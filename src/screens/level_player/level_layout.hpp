#pragma once
// Keeps the level player's widgets beside the board: the side column (panel,
// undo and redo, restart) just left of the board and the control buttons
// just right of it, each shrunk to fit its margin when the window is
// narrow, but never so far that a text drops under `minTextPixels`. The
// board controller's camera frames the board; where the two margins cannot
// hold both columns readably, this moves the board sideways and then zooms
// the camera out just enough. Runs every frame, so a resized window is
// followed at once.

#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class Camera;
class Label;
class Canvas;
class GameObject;
class MapData;

class LevelLayout : public ComponentBase<LevelLayout> {
 public:
  Camera* camera = nullptr;
  const Canvas* canvas = nullptr;
  GameObject* side = nullptr;      // anchored left, pivot on its left edge
  GameObject* controls = nullptr;  // anchored bottom right, pivot at its bottom centre
  Vec2 sideSize{300, 700};         // canvas units at scale 1
  float controlsWidth = 300;       // the control pad's width at button size 1
  float gap = 10;                  // between a column, the board and the window's edge
  // The smallest fonts of the side column and of the pad (canvas units),
  // and the fewest pixels a text may be drawn at.
  float sideFont = 18, padFont = 26, minTextPixels = 13;
  // Goal counters with their captions: a map without enemies or beacons
  // never counts them, so a label still showing its bare caption shows 0.
  std::vector<std::pair<Label*, std::string>> counters;
  // The heading's two labels on one line: the map's number, then its name
  // right after it (both in the same row of the panel). A name that does not
  // fit there at its full size takes a line of its own under the number,
  // across the whole row (two lines when one cannot hold it), and the rows
  // of `belowHeading` move down to make room.
  Label* heading = nullptr;
  Label* headingName = nullptr;
  float headingGap = 10;
  std::vector<GameObject*> belowHeading;

  void PlaceHeading();
  // The scale the heading's row is drawn at (the columns' own scales).
  float HeadingScale() const;

  // Places both columns, and the camera, for a screen size.
  void Arrange(Vec2 screen);

  void Start() override;
  void Update() override;

 private:
  const MapData* map_ = nullptr;
  // The camera as the board controller framed it, and as placed here.
  float framedSize_ = 0, framedX_ = 0, placedSize_ = -1;
  // What the last layout was made for: the screen size, and the camera's
  // size, the board's width and the control buttons' scale.
  Vec2 arrangedScreen_{-1, -1};
  Vec4 arrangedInputs_{};
  std::string placedHeading_, placedName_;
  float placedScale_ = -1;
  // The row as the panel made it, and where the rows under it stood.
  float headingRowWidth_ = -1, headingRowX_ = 0, headingRowY_ = 0, headingRowHeight_ = 0;
  std::vector<float> belowY_;

 public:
  bool operator==(const LevelLayout&) const = default;
};

}  // namespace gb
