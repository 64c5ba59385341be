#pragma once
// A button that opens a list of options; picking one closes the list,
// shows the option on `captionText` and fires `onValueChanged`.

#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class Dropdown : public ComponentBase<Dropdown, Selectable> {
 public:
  std::vector<std::string> options;
  Label* captionText = nullptr;
  // Height of one row of the open list, and rows shown before it scrolls.
  float itemHeight = 44;
  int maxVisibleItems = 6;
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  // Picks an option (clamped to the list); notifies when it changed.
  void SetValue(int v, bool notify = true);
  bool expanded() const { return expanded_; }
  void Show();
  void Hide();
  // The row the keyboard or pointer is on while the list is open.
  int highlighted = -1;
  // First row shown when the list has more rows than fit.
  int scrollOffset = 0;

  void Start() override { RefreshCaption(); }
  void RefreshCaption();
  void RemapReferences(const ReferenceMap& m) override {
    Selectable::RemapReferences(m);
    m.Fix(captionText);
  }

 private:
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace gb
