#pragma once
// The parts of the level player's board that no action changes in play:
// the progress record, the camera and the sounds; and the pictures that no
// rule reads (a tank's cannon and treads, the tiles, lasers and hits). The
// solver keeps them out of its saved screens; docs/solver.md says why each
// one is safe.

#include <string>

#include "engine/scene.hpp"

namespace gb {

class ReplaySession;

// Marks the fixed parts of a set-up board as kept out of snapshots. Returns
// how many objects were marked (0 when the screen is not a level player's).
int KeepFixedPartsOutOfSnapshots(Scene& scene);

// Saves that leave all of those out.
class BoardSaves {
 public:
  // On a settled board that has not ended; false (with the reason) when the
  // screen is not a level player's. The board, never drawn, makes no laser
  // beam pictures from then on.
  bool Prepare(ReplaySession& session, std::string* whyNot = nullptr);
  void Restore(const SceneSnapshot& saved);

 private:
  ReplaySession* session_ = nullptr;
};

}  // namespace gb
