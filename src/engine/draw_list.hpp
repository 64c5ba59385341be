#pragma once
// What one frame shows, in drawing order: the world through the main camera
// (tile layers and sprites, by sorting order then creation order; a sprite
// batch's pieces in the order of its list), then the
// widgets of every canvas (by canvas order, then tree order). The platform's
// renderer draws it; the headless platform only counts it.

#include <cstdint>
#include <vector>

#include "engine/assets.hpp"
#include "engine/math.hpp"
#include "engine/ui/graphic.hpp"

namespace gb {

class Scene;
class TileLayer;
class Selectable;

struct WorldDraw {
  enum class Kind { Sprite, Tiles } kind = Kind::Sprite;
  SpriteId sprite = 0;
  const TileLayer* layer = nullptr;
  Vec2 position;  // sprite: the pivot's world position; tiles: world position of cell (0, 0)
  float rotation = 0;
  Vec2 scale{1, 1};
  Color color;
  bool flipX = false, flipY = false;
  int order = 0;
  uint64_t sequence = 0;
};

struct UiDraw {
  enum class Kind { Image, Text } kind = Kind::Image;
  Rect rect;     // screen pixels, origin top-left, y down
  Rect clip;     // screen pixels; drawing outside is cut
  SpriteId sprite = 0;
  bool sliced = false;
  bool preserveAspect = false;
  Color color;   // already tinted by the widget's state
  const Label* label = nullptr;
  float fontPixels = 0;
  float canvasScale = 1;
  // The widget this picture belongs to, when it is part of one (a button's
  // background, an input field's text), for overlays such as the caret.
  const Selectable* owner = nullptr;
  // The component drawn (the owner's target graphic gets its focus ring).
  const Graphic* graphic = nullptr;
};

struct DrawList {
  Vec2 screen{0, 0};
  bool hasCamera = false;
  Vec2 cameraCenter{0, 0};
  float orthographicSize = 5;
  Color background{0, 0, 0, 1};
  std::vector<WorldDraw> world;
  std::vector<UiDraw> ui;
  void Clear() {
    world.clear();
    ui.clear();
    hasCamera = false;
  }
};

void BuildDrawList(const Scene& scene, Vec2 screen, DrawList& out);

}  // namespace gb
