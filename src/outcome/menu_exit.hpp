#pragma once
// The way back to the main menu from a level or the editor, as the screen
// provides it: through the interstitial step, which may show an ad first.
// The level and the editor find it on their screen by this type; a board
// played without a screen (the replay, the solver) has none and opens the
// menu at once.

namespace gb {

class Component;

class MenuExit {
 public:
  virtual ~MenuExit() = default;
  virtual void LeaveForMenu() = 0;

 protected:
  MenuExit() = default;
  MenuExit(const MenuExit&) = default;
  MenuExit& operator=(const MenuExit&) = default;
};

// Leaves `from`'s screen for the main menu through the screen's MenuExit,
// or opens the menu at once when the screen has none.
void ReturnToMenu(const Component& from);

}  // namespace gb
