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
class SpriteBatch;
class SpriteRenderer;

class ColourBlindOverlay : public ComponentBase<ColourBlindOverlay> {
 public:
  art::ColourBlindMarks marks;
  art::LaserSprites beams;  // the beams' pictures, to tell whose a beam is

  void Update() override;
  // The marks showing after the last update (for tests): one sprite a
  // mark, and the beams' patterns, a batch a beam (a piece a segment).
  int shown() const { return used_; }
  const SpriteRenderer* mark(int i) const;
  int beamsShown() const { return beamsUsed_; }
  const SpriteBatch* beamMarks(int i) const;

 private:
  SpriteRenderer* Next();
  SpriteBatch* NextBeam();
  std::vector<SpriteRenderer*> pool_;
  int used_ = 0;
  // Made in the order the beams draw in, so each draws over the one before.
  std::vector<SpriteBatch*> beamPool_;
  int beamsUsed_ = 0;
};

}  // namespace gb
