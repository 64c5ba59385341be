#include "screens/common/one_text_size.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace gb {

void OneTextSize::Update() {
  const Vec2 screen = engine().screenSize();
  std::vector<std::string> texts;
  texts.reserve(labels.size());
  for (const Label* l : labels) texts.push_back(l ? l->text : std::string());
  if (texts == sizedTexts_ && screen == sizedScreen_) return;
  sizedTexts_ = std::move(texts);
  sizedScreen_ = screen;
  float fit = size;
  for (Label* l : labels) {
    if (!l || l->text.empty()) continue;
    l->fontSize = size;
    // Text is measured in canvas units at its own size; the rectangle's
    // width is in the same units.
    const float width = engine().measureText ? engine().measureText(*l, l->text) : 0;
    const float room = PlaceWidget(l->gameObject(), screen).rect.w;
    if (width > room && width > 0) fit = std::min(fit, size * room / width);
  }
  // A little under the exact fit, so that rounding to whole pixels keeps it.
  shared_ = std::max(minSize, fit < size ? fit * 0.98f : size);
  for (Label* l : labels)
    if (l) l->fontSize = shared_;
}

}  // namespace gb
