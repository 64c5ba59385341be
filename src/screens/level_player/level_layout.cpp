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

namespace {
// A line of text takes about this much of its font size in height.
constexpr float kLineHeight = 1.2f;
}  // namespace

void LevelLayout::Start() {
  map_ = FindObjectOfType<MapData>();
  Arrange(engine().screenSize());
}

namespace {

float ButtonScale(const GameObject* controls) {
  const GameObject* holder = controls && controls->childCount() ? controls->GetChild(0) : nullptr;
  return holder ? std::max(holder->localScale().x, 0.01f) : 1;
}

}  // namespace

void LevelLayout::Update() {
  // Laid out again only when what the layout follows has changed.
  const Vec2 screen = engine().screenSize();
  // The board controller frames the camera; a size that is not the one
  // placed here is its new framing.
  if (camera && camera->orthographicSize != placedSize_) {
    framedSize_ = camera->orthographicSize;
    framedX_ = camera->gameObject()->position().x;
  }
  const Vec4 inputs{framedSize_, map_ ? static_cast<float>(map_->sizeX) : 0, ButtonScale(controls), 0};
  if (screen != arrangedScreen_ || inputs != arrangedInputs_) {
    Arrange(screen);
    arrangedScreen_ = screen;
    arrangedInputs_ = inputs;
  }
  for (auto& [label, caption] : counters)
    if (label && label->text == caption) label->text = caption + "0";
  if (heading && headingName &&
      (heading->text != placedHeading_ || headingName->text != placedName_ || HeadingScale() != placedScale_))
    PlaceHeading();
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
    headingRowY_ = number->anchoredPosition.y;
    headingRowHeight_ = number->sizeDelta.y;
    belowY_.clear();
    for (GameObject* o : belowHeading) {
      auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
      belowY_.push_back(rt ? rt->anchoredPosition.y : 0);
    }
  }
  // Text keeps its size when the column shrinks (a label only shrinks its
  // text to fit), so the number is measured in canvas units and its share
  // of the row is worked out there: its whole text, up to a little under
  // half the row. The name takes the rest of the row, after a gap that
  // shrinks with the number's text.
  const float scale = HeadingScale() > 0 ? HeadingScale() : 1;
  const float row = headingRowWidth_ * scale;
  auto measure = [&](const Label& l, const std::string& t) {
    return engine().measureText ? engine().measureText(l, t) : 0.55f * l.fontSize * static_cast<float>(t.size());
  };
  const float text = measure(*heading, heading->text);
  const float numberWidth = std::min(text, 0.45f * row);
  const float gap = text > 0 ? headingGap * numberWidth / text : 0;
  const float left = headingRowX_ - 0.5f * headingRowWidth_;
  const float numberLocal = numberWidth / scale, startLocal = (numberWidth + gap) / scale;
  // Each line tall enough for its text at full size, in a shrunk column too.
  auto tallEnough = [&](const Label& l, int lines) {
    return std::max(headingRowHeight_, static_cast<float>(lines) * kLineHeight * l.fontSize / scale);
  };
  const float numberHeight = tallEnough(*heading, 1);

  // The name beside the number only at its full size: a long one shrunk
  // into the rest of the row would be unreadable. Otherwise it goes under
  // the number, on one line of the whole row or wrapped to two.
  std::string shown = headingName->text;
  const auto first = shown.find_first_not_of(' ');
  shown = first == std::string::npos ? std::string() : shown.substr(first, shown.find_last_not_of(' ') - first + 1);
  const float nameText = measure(*headingName, shown);
  const float besideLocal = headingRowWidth_ - startLocal;
  const int lines = nameText <= besideLocal * scale + 0.5f ? 0 : nameText <= row + 0.5f ? 1 : 2;
  headingName->wrap = lines == 2;
  // With the name under it, the number has the whole row to itself.
  const float numberShown = lines == 0 ? numberLocal : std::min(text, row) / scale;
  number->anchoredPosition = {left + 0.5f * numberShown, headingRowY_};
  number->sizeDelta = {numberShown, numberHeight};
  float bottom = headingRowY_ - 0.5f * numberHeight;  // of the heading's last line
  if (lines == 0) {
    const float height = std::max(numberHeight, tallEnough(*headingName, 1));
    name->anchoredPosition = {left + startLocal + 0.5f * besideLocal, headingRowY_};
    name->sizeDelta = {besideLocal, height};
    bottom = headingRowY_ - 0.5f * height;
  } else {
    const float height = tallEnough(*headingName, lines), top = bottom - 2;
    name->anchoredPosition = {headingRowX_, top - 0.5f * height};
    name->sizeDelta = {headingRowWidth_, height};
    bottom = top - height;
  }
  // The rows below keep their distance from the heading's last line.
  const float drop = std::max(0.f, headingRowY_ - 0.5f * headingRowHeight_ - bottom);
  for (std::size_t i = 0; i < belowHeading.size() && i < belowY_.size(); ++i)
    if (auto* rt = belowHeading[i] ? belowHeading[i]->GetComponent<RectTransform>() : nullptr)
      rt->anchoredPosition = {rt->anchoredPosition.x, belowY_[i] - drop};
  placedHeading_ = heading->text;
  placedName_ = headingName->text;
  placedScale_ = HeadingScale();
}

void LevelLayout::Arrange(Vec2 screen) {
  if (!camera || !canvas || !map_ || screen.x <= 0 || screen.y <= 0) return;
  if (placedSize_ < 0 || camera->orthographicSize != placedSize_) {
    framedSize_ = camera->orthographicSize;
    framedX_ = camera->gameObject()->position().x;
  }
  const float factor = canvas->ScaleFactor(screen);
  if (framedSize_ <= 0 || factor <= 0) return;
  const Vec2 size = canvas->Size(screen);
  const float buttons = ButtonScale(controls);

  // What each column needs so that its smallest text keeps its pixels.
  const float sideFloor = std::min(1.f, minTextPixels / (sideFont * factor));
  const float padFloor = std::min(1.f, minTextPixels / (padFont * factor * buttons));
  const float sideNeed = sideSize.x * sideFloor + 2 * gap;
  const float padNeed = controlsWidth * buttons * padFloor + 2 * gap;

  // The board as framed, in canvas units; narrowed (the camera zoomed out)
  // only when the columns cannot otherwise be read, and never below half
  // the window.
  const float cells = static_cast<float>(map_->sizeX);
  float board = cells * screen.y / (2 * framedSize_) / factor;
  float zoom = 1;
  if (size.x - board < sideNeed + padNeed) {
    const float room = std::max(0.5f * size.x, size.x - sideNeed - padNeed);
    if (room < board) {
      zoom = board / room;
      board = room;
    }
  }
  const float free = std::max(0.f, size.x - board);
  float left = 0.5f * free, right = 0.5f * free;
  if (left < sideNeed || right < padNeed) {
    // Each column its need, the rest shared; a window too narrow for both
    // keeps the side column's share first.
    const float extra = free - sideNeed - padNeed;
    left = extra >= 0 ? sideNeed + 0.5f * extra : std::min(free, sideNeed);
    right = free - left;
  }

  // The camera: zoomed out by `zoom`, moved so that the board's middle lands
  // `left + board / 2` from the window's left edge.
  placedSize_ = framedSize_ * zoom;
  camera->orthographicSize = placedSize_;
  const float pixelsPerCell = screen.y / (2 * placedSize_);
  const float shift = (left + 0.5f * board - 0.5f * size.x) * factor / pixelsPerCell;
  const Vec3 at = camera->gameObject()->position();
  camera->gameObject()->SetPosition({framedX_ - shift, at.y, at.z});

  // Each column beside the board: its inner edge a gap from it.
  if (side) {
    const float room = std::max(1.f, left - 2 * gap);
    const float s = std::min({1.f, room / sideSize.x, (size.y - 2 * gap) / sideSize.y});
    side->SetLocalScale({s, s, 1});
    if (auto* rt = side->GetComponent<RectTransform>())
      rt->SetFixed({0, 0.5f}, {left - gap - s * sideSize.x, 0}, sideSize, {0, 0.5f});
  }
  if (controls) {
    // The holder inside keeps the button size the player chose; only the
    // area around it shrinks when the margin cannot hold it.
    const float room = std::max(1.f, right - 2 * gap);
    const float s = std::min(1.f, room / (controlsWidth * buttons));
    controls->SetLocalScale({s, s, 1});
    const float middle = left + board + gap + 0.5f * s * controlsWidth * buttons;
    if (auto* rt = controls->GetComponent<RectTransform>()) rt->anchoredPosition = {middle - size.x, gap};
  }
}

}  // namespace gb
