#pragma once
// What a star lock asks its screen: the menu answers with the player's
// stars (the tutorial's for a tutorial button), the map editor with the
// tutorial's stars and whether it runs in its development mode, which opens
// every lock.

#include "engine/component.hpp"

namespace gb {

class LockStars : public Component {
 public:
  virtual int StarsFor(bool tutorialButton) const = 0;
  virtual bool OpensEveryLock() const { return false; }

  // A button needing `necessaryStars` is open when every lock is open, or
  // when the stars reach the figure; a negative figure never opens by stars.
  bool Unlocks(bool tutorialButton, int necessaryStars) const {
    return OpensEveryLock() || (necessaryStars >= 0 && StarsFor(tutorialButton) >= necessaryStars);
  }
};

}  // namespace gb
