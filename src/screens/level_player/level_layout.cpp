#include "screens/level_player/level_layout.hpp"

#include <algorithm>

#include "data/map_data.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace gb {

void LevelLayout::Start() {
  map_ = FindObjectOfType<MapData>();
  Arrange(engine().screenSize());
}

void LevelLayout::Update() {
  // Laid out again only when what the layout follows has changed.
  const Vec2 screen = engine().screenSize();
  GameObject* holder = controls && controls->childCount() ? controls->GetChild(0) : nullptr;
  const Vec4 inputs{camera ? camera->orthographicSize : 0, map_ ? static_cast<float>(map_->sizeX) : 0,
                    holder ? holder->localScale().x : 0, 0};
  if (screen != arrangedScreen_ || inputs != arrangedInputs_) {
    Arrange(screen);
    arrangedScreen_ = screen;
    arrangedInputs_ = inputs;
  }
  for (auto& [label, caption] : counters)
    if (label && label->text == caption) label->text = caption + "0";
}

float LevelLayout::Margin(Vec2 screen) const {
  if (!camera || !canvas || !map_ || screen.x <= 0 || screen.y <= 0 || camera->orthographicSize <= 0) return 0;
  const float pixelsPerCell = screen.y / (2 * camera->orthographicSize);
  const float boardHalf = 0.5f * static_cast<float>(map_->sizeX) * pixelsPerCell;
  // The camera stands over the board's middle.
  const float left = std::max(0.f, 0.5f * screen.x - boardHalf);
  const float factor = canvas->ScaleFactor(screen);
  return factor > 0 ? left / factor : 0;
}

void LevelLayout::Arrange(Vec2 screen) {
  const float margin = Margin(screen);
  if (margin <= 0 || !canvas) return;
  const Vec2 size = canvas->Size(screen);
  const float room = std::max(1.f, margin - 2 * gap);
  if (side) {
    const float s = std::min({1.f, room / sideSize.x, (size.y - 2 * gap) / sideSize.y});
    side->SetLocalScale({s, s, 1});
    if (auto* rt = side->GetComponent<RectTransform>())
      rt->SetFixed({0, 0.5f}, {0.5f * (margin - s * sideSize.x), 0}, sideSize, {0, 0.5f});
  }
  if (controls) {
    // The holder inside keeps the button size the player chose; only the
    // area around it shrinks when the margin cannot hold it.
    float buttons = 1;
    if (GameObject* holder = controls->childCount() ? controls->GetChild(0) : nullptr) buttons = holder->localScale().x;
    const float s = std::min(1.f, room / (controlsWidth * std::max(buttons, 0.01f)));
    controls->SetLocalScale({s, s, 1});
    if (auto* rt = controls->GetComponent<RectTransform>()) rt->anchoredPosition = {-0.5f * margin, gap};
  }
}

}  // namespace gb
