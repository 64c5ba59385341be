/*
 * A change through SetIsOn is stored first, then shown by switching the graphic's whole object,
 * and only then reported to the listeners.
 */
#pragma once
// An on/off switch; `graphic` (a check mark) shows while it is on.

#include "engine/game_object.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class Toggle : public ComponentBase<Toggle, Selectable> {
 public:
  bool isOn = false;
  Graphic* graphic = nullptr;
  UiEvent<bool> onValueChanged;

  void SetIsOn(bool on, bool notify = true) {
    if (on == isOn) return;
    isOn = on;
    Refresh();
    if (notify) onValueChanged.Invoke(isOn);
  }
  // Only this route respects IsInteractable; SetIsOn also works on a disabled toggle.
  void Flip() {
    if (IsInteractable()) SetIsOn(!isOn);
  }
  void Refresh() {
    if (graphic && graphic->gameObject()) graphic->gameObject()->SetActive(isOn);
  }
  // Applies an isOn that was assigned directly.
  void Start() override { Refresh(); }
  void RemapReferences(const ReferenceMap& m) override {
    Selectable::RemapReferences(m);
    m.Fix(graphic);
  }
};

}  // namespace gb
