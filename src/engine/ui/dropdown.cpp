/*
 * Keeps the chosen option and its caption, and builds a temporary widget tree while the list is
 * open. The tree has a fixed set of row buttons; scrolling leaves them in place and writes other
 * options into them. Moves of the highlight or the scroll offset therefore end in RefreshList, and
 * a pick sets the value before the list is hidden.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"

namespace gb {

void Dropdown::SetValue(int v, bool notify) {
  // Without options the value rests at 0, and RefreshCaption shows an empty caption for it.
  if (options.empty()) v = 0;
  else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  bool changed = v != value_;
  value_ = v;
  RefreshCaption();
  if (expanded_) RefreshList();
  if (changed && notify) onValueChanged.Invoke(value_);
}

int Dropdown::visibleRows() const {
  return std::clamp(static_cast<int>(options.size()), 1, std::max(1, maxVisibleItems));
}

void Dropdown::Show() {
  if (expanded_ || !IsInteractable() || options.empty()) return;
  expanded_ = true;
  highlighted = std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
  int visible = visibleRows();
  // Opens with the current value in view, on the bottom row if it lies past the first page. With
  // 10 options, 6 visible rows and value 7 the offset is 2, so options 2 to 7 show.
  scrollOffset = std::clamp(value_ - visible + 1, 0, std::max(0, static_cast<int>(options.size()) - visible));
  BuildList();
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  // Hide also runs when the dropdown is disabled or destroyed, so the list, the object and its
  // scene are checked before use.
  if (list_ && list_->alive() && gameObject() && gameObject()->scene()) scene().Destroy(list_);
  list_ = panel_ = nullptr;
  rows_.clear();
}

void Dropdown::MoveHighlight(int delta) {
  if (options.empty()) return;
  int n = static_cast<int>(options.size());
  highlighted = std::clamp(highlighted + delta, 0, n - 1);
  int visible = visibleRows();
  // Scrolls just far enough to bring the highlight back to the nearest edge of the view.
  if (highlighted < scrollOffset) scrollOffset = highlighted;
  if (highlighted >= scrollOffset + visible) scrollOffset = highlighted - visible + 1;
  RefreshList();
}

void Dropdown::ScrollList(int rows) {
  int n = static_cast<int>(options.size());
  // The highlight stays on its option here and may leave the view; the next MoveHighlight brings
  // it back.
  scrollOffset = std::clamp(scrollOffset + rows, 0, std::max(0, n - visibleRows()));
  RefreshList();
}

void Dropdown::HighlightRow(const GameObject* row) {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == row && highlighted != scrollOffset + static_cast<int>(i)) {
      highlighted = scrollOffset + static_cast<int>(i);
      RefreshList();
    }
}

void Dropdown::PickHighlighted() {
  if (highlighted >= 0 && highlighted < static_cast<int>(options.size())) SetValue(highlighted);
  Hide();
}

void Dropdown::RefreshCaption() {
  if (!captionText) return;
  captionText->text = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? options[value_] : std::string();
}

void Dropdown::BuildList() {
  if (!gameObject() || gameObject()->isTemplate()) return;
  const Canvas* home = CanvasOf(gameObject());
  if (!home) return;
  Vec2 screen = engine().screenSize();
  UiPlacement at = PlaceWidget(gameObject(), screen);
  if (!at.valid) return;

  Scene& s = scene();
  list_ = s.CreateObject("Dropdown List");
  auto* canvas = list_->AddComponent<Canvas>();
  // With the home canvas's scaling the list uses the same units, so the dropdown's rectangle can
  // be used in it unchanged.
  canvas->referenceResolution = home->referenceResolution;
  canvas->matchWidthOrHeight = home->matchWidthOrHeight;
  canvas->sortingOrder = 30000;
  Vec2 size = canvas->Size(screen);

  GameObject* blocker = s.CreateObject("Blocker", list_);
  blocker->AddComponent<RectTransform>()->SetStretch();
  blocker->AddComponent<Image>(0, Color::Clear());

  // Below the dropdown when it fits, otherwise above it.
  const float pad = 4;
  int visible = visibleRows();
  float h = visible * itemHeight + 2 * pad;
  float top = at.rect.y;
  float y = top - h;
  // Canvas y grows upward. Six rows of 44 make h = 272; under a dropdown at y = 100, 40 high, that
  // would reach -172, so the list goes above it at y = 140 if the canvas is at least 412 high. If
  // neither side fits, it is raised to the bottom edge and may cover the dropdown.
  if (y < 0 && at.rect.y + at.rect.h + h <= size.y) y = at.rect.y + at.rect.h;
  y = std::max(0.0f, y);
  GameObject* panel = panel_ = s.CreateObject("List", list_);
  panel->AddComponent<RectTransform>()->SetFixed({0, 0}, {at.rect.x, y}, {at.rect.w, h}, {0, 0});
  panel->AddComponent<Image>(listSprite, listColor)->sliced = listSprite != 0;

  float font = itemFontSize > 0 ? itemFontSize : (captionText ? captionText->fontSize : 24);
  for (int i = 0; i < visible; ++i) {
    GameObject* row = s.CreateObject("Item", panel);
    row->AddComponent<RectTransform>()->SetFixed({0, 1}, {pad, -pad - i * itemHeight},
                                                 {at.rect.w - 2 * pad, itemHeight}, {0, 1});
    auto* bg = row->AddComponent<Image>(itemSprite, Color::White());
    bg->sliced = itemSprite != 0;
    auto* b = row->AddComponent<Button>();
    b->targetGraphic = bg;
    // Rows stay out of the Tab order, because the keyboard moves `highlighted` instead of the
    // focus.
    b->navigable = false;
    b->colors.normal = itemColor;
    b->colors.highlighted = itemHighlightColor;
    b->colors.selected = itemHighlightColor;
    b->colors.pressed = itemHighlightColor;
    // The handler keeps the row's index and reads the offset when clicked: row 2 at offset 3 picks
    // option 5.
    b->onClick.AddListener([this, i] {
      highlighted = scrollOffset + i;
      PickHighlighted();
    });
    GameObject* text = s.CreateObject("Text", row);
    text->AddComponent<RectTransform>()->SetStretch(14, 0, 10, 0);
    auto* l = text->AddComponent<Label>("", font);
    l->alignment = TextAlign::Left;
    l->wrap = false;
    l->color = itemTextColor;
    rows_.push_back(row);
  }
  RefreshList();
}

void Dropdown::RefreshList() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    GameObject* row = rows_[i];
    int option = scrollOffset + static_cast<int>(i);
    auto* b = row->GetComponent<Button>();
    // The focused flag is borrowed to draw the highlight; the event system's own focus is not
    // touched.
    b->focused = option == highlighted;
    b->colors.normal = option == value_ ? itemSelectedColor : itemColor;
    if (GameObject* t = row->GetChild(0))
      if (auto* l = t->GetComponent<Label>())
        l->text = option < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(option)] : std::string();
  }
}

}  // namespace gb
