#include "engine/ui/dropdown.hpp"

#include <algorithm>

namespace gb {

void Dropdown::SetValue(int v, bool notify) {
  if (options.empty()) v = 0;
  else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  bool changed = v != value_;
  value_ = v;
  RefreshCaption();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
  if (!IsInteractable() || options.empty()) return;
  expanded_ = true;
  highlighted = value_;
  int visible = std::max(1, maxVisibleItems);
  scrollOffset = std::clamp(value_ - visible + 1, 0, std::max(0, static_cast<int>(options.size()) - visible));
}

void Dropdown::Hide() { expanded_ = false; }

void Dropdown::RefreshCaption() {
  if (!captionText) return;
  captionText->text = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? options[value_] : std::string();
}

}  // namespace gb
