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
  if (heading && headingName && (heading->text != placedHeading_ || HeadingScale() != placedScale_)) PlaceHeading();
}

float LevelLayout::HeadingScale() const {
  // Text keeps its size when the columns shrink: only the rows do.
  float s = 1;
  for (const GameObject* o = heading ? heading->gameObject()->parent() : nullptr; o; o = o->parent())
    s *= o->localScale().x;
  return s;
}

void LevelLayout::PlaceHeading() {
  auto* number = heading->gameObject()->GetComponent<RectTransform>();
  auto* name = headingName->gameObject()->GetComponent<RectTransform>();
  if (!number || !name) return;
  if (headingRowWidth_ < 0) {
    headingRowWidth_ = number->sizeDelta.x;
    headingRowX_ = number->anchoredPosition.x;
  }
  // Text keeps its size when the column shrinks (a label only shrinks its
  // text to fit), so the number is measured in canvas units and its share
  // of the row is worked out there: its whole text, up to a little under
  // half the row. The name takes the rest of the row, after a gap that
  // shrinks with the number's text.
  const float scale = HeadingScale() > 0 ? HeadingScale() : 1;
  const float row = headingRowWidth_ * scale;
  const float text = engine().measureText ? engine().measureText(*heading, heading->text)
                                          : 0.55f * heading->fontSize * static_cast<float>(heading->text.size());
  const float numberWidth = std::min(text, 0.45f * row);
  const float gap = text > 0 ? headingGap * numberWidth / text : headingGap;
  const float left = headingRowX_ - 0.5f * headingRowWidth_;
  const float numberLocal = numberWidth / scale, startLocal = (numberWidth + gap) / scale;
  number->anchoredPosition = {left + 0.5f * numberLocal, number->anchoredPosition.y};
  number->sizeDelta = {numberLocal, number->sizeDelta.y};
  const float nameLocal = headingRowWidth_ - startLocal;
  name->anchoredPosition = {left + startLocal + 0.5f * nameLocal, number->anchoredPosition.y};
  name->sizeDelta = {nameLocal, name->sizeDelta.y};
  placedHeading_ = heading->text;
  placedScale_ = HeadingScale();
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
