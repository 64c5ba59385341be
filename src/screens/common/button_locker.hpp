#pragma once
// On a lockable button: at start, locks the button when its screen's stars
// fall short of `necessaryStars` (a negative figure locks it for good on
// the menu), then takes no further part. A locked button shows its lock
// picture, child 1 (its child 1 shows the stars the button needs, under the
// lock), hides what the lock covers (children 2 and 3) and cannot be
// pressed. The menu's level buttons and the editor's palette buttons both
// carry one; the screen's LockStars says whose stars count.

#include "engine/component.hpp"

namespace gb {

class ButtonLocker : public ComponentBase<ButtonLocker> {
 public:
  ButtonLocker() { updates_ = false; }
  bool isTutorial = false;
  int necessaryStars = 0;

  void Start() override { Apply(); }
  // Once; the fitter calls it when it makes the button.
  void Apply();
  bool locked() const { return locked_; }

 private:
  bool locked_ = false;

 public:
  bool operator==(const ButtonLocker&) const = default;
};

}  // namespace gb
