#pragma once
// A push button. `onClick` fires when a press is released over it (or on
// Enter/Space while it has focus); `onPointerDown`/`onPointerUp` serve
// buttons that act while held, like the board's direction buttons.

#include "engine/assets.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class Button : public ComponentBase<Button, Selectable> {
 public:
  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;
  // Heard when a click goes through (none: silent).
  ClipId clickSound = 0;
  float clickVolume = 1;
  // Presses the button as the player would: nothing when not interactable.
  void Click() {
    if (!IsInteractable()) return;
    PlayClick();
    onClick.Invoke();
  }
  void PointerDown() {
    if (IsInteractable()) onPointerDown.Invoke();
  }
  void PointerUp() {
    if (IsInteractable()) onPointerUp.Invoke();
  }
  bool operator==(const Button&) const = default;

 private:
  void PlayClick();
};

}  // namespace gb
