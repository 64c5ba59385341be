#include "screens/common/one_text_size.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace gb {

void OneTextSize::Update() {
  const Vec2 screen = engine().screenSize();
  // The rows' widths, not only the window's: a layout may narrow them
  // (a shrunk column) a frame after the window changed.
  std::vector<std::string> texts;
  std::vector<float> rooms;
  texts.reserve(labels.size());
  rooms.reserve(labels.size());
  for (const Label* l : labels) {
    texts.push_back(l ? l->text : std::string());
    rooms.push_back(l ? PlaceWidget(l->gameObject(), screen).rect.w : 0);
  }
  if (texts == sizedTexts_ && rooms == sizedRooms_) return;
  sizedTexts_ = std::move(texts);
  sizedRooms_ = rooms;
  float fit = size;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    Label* l = labels[i];
    if (!l || l->text.empty()) continue;
    l->fontSize = size;
    // Text is measured in canvas units at its own size; the rectangle's
    // width is in the same units.
    const float width = engine().measureText ? engine().measureText(*l, l->text) : 0;
    const float room = rooms[i];
    if (width > room && width > 0) fit = std::min(fit, size * room / width);
  }
  // A little under the exact fit, so that rounding to whole pixels keeps it.
  shared_ = std::max(minSize, fit < size ? fit * 0.98f : size);
  for (Label* l : labels)
    if (l) l->fontSize = shared_;
}

}  // namespace gb
