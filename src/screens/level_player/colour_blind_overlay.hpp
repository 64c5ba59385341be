#pragma once
// The colour-blind mode on the board: each frame, marks from
// art/colour_blind_marks.hpp over what the board shows by colour alone
// (the team of every tank, bot, turret and beacon, a beacon's state, the
// kind of bomb, who fired a beam). The marks are objects of their own, not
// children of the board's: the rules never see them, and nothing the rules
// decide changes with the mode.

#include <vector>

#include "art/colour_blind_marks.hpp"
#include "engine/component.hpp"

namespace gb {

class GameObject;
class SpriteRenderer;

class ColourBlindOverlay : public ComponentBase<ColourBlindOverlay> {
 public:
  art::ColourBlindMarks marks;
  art::LaserSprites beams;  // the beams' pictures, to tell whose a beam is

  void Update() override;
  // The marks showing after the last update (for tests).
  int shown() const { return used_; }
  const SpriteRenderer* mark(int i) const;

 private:
  SpriteRenderer* Next();
  std::vector<SpriteRenderer*> pool_;
  int used_ = 0;
};

}  // namespace gb
