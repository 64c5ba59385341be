#include "screens/main_menu/menu_layout.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/scrollbar.hpp"
#include "screens/level_select/campaign_buttons_fitter.hpp"
#include "screens/level_select/custom_buttons_fitter.hpp"
#include "screens/main_menu/main_menu.hpp"

namespace gb {

namespace {

RectTransform* RectOf(GameObject* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

}  // namespace

void MenuLayout::Start() { Arrange(engine().screenSize()); }
void MenuLayout::Update() { Arrange(engine().screenSize()); }

void MenuLayout::Arrange(Vec2 screen) {
  if (!menu || !canvas || menu->animating || screen.x <= 0 || screen.y <= 0) return;
  const Vec2 size = canvas->Size(screen);
  const float height = size.y - 2 * margin;
  if (RectTransform* r = RectOf(menu->leftPanel)) r->SetFixed({0, 0.5f}, {margin, 0}, {leftWidth, height}, {0, 0.5f});
  if (RectTransform* r = RectOf(menu->rightPanel))
    r->SetFixed({1, 0.5f}, {-margin, 0}, {rightWidth, height}, {1, 0.5f});
  const float middleWidth = std::max(200.f, size.x - leftWidth - rightWidth - 4 * margin);
  const float middleX = (leftWidth - rightWidth) * 0.5f;
  for (GameObject* p : menu->middlePanels)
    if (RectTransform* r = RectOf(p)) r->SetFixed({0.5f, 1}, {middleX, -margin}, {middleWidth, height}, {0.5f, 1});

  // The rows follow the window's shape.
  const float aspect = screen.x / screen.y;
  for (CampaignButtonsFitter* f : campaignFitters) {
    const int perRow = f->buttonsPerLine(aspect);
    if (f->started() && f->arrangedPerRow() != perRow) f->Arrange(perRow);
  }
  if (customFitter && customFitter->started()) {
    const int perRow = CustomButtonsFitter::ButtonsPerRow(aspect);
    if (customFitter->arrangedPerRow() != perRow) customFitter->Arrange(perRow);
  }
  // Each list as wide as its rows (and its bar), centred in the column.
  for (auto& [view, top] : lists) {
    if (!view || !view->content) continue;
    RectTransform* r = RectOf(view->gameObject());
    const float contentWidth = view->content->sizeDelta.x;
    r->sizeDelta = {std::min(middleWidth - 16, contentWidth + 26), height - top - 12};
    // A list that fits shows no bar.
    if (Scrollbar* bar = view->verticalScrollbar)
      if (GameObject* o = bar->gameObject(); o->activeSelf() != (view->content->sizeDelta.y > r->sizeDelta.y))
        o->SetActive(!o->activeSelf());
  }
}

}  // namespace gb
