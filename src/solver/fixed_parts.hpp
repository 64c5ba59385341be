#pragma once
// The parts of a level-player screen that no action changes on a board in
// play: the progress record, the camera, the panel's fixed texts and
// buttons, the control buttons, the pause menus and the sounds; and the end
// panels, which change only when the level ends. The solver keeps them out
// of its saved screens; docs/solver.md says why each one is safe.

#include <optional>

#include "engine/scene.hpp"

namespace gb {

class ReplaySession;

// Marks the fixed parts of a set-up level-player screen as kept out of
// snapshots (with `endPanels`, the victory, new-record and defeat panels
// too). Returns how many objects were marked (0 when the screen is not a
// level player).
int KeepFixedPartsOutOfSnapshots(Scene& scene, bool endPanels = false);

// Saves that leave all of those out. The end panels are put back from a
// save that holds them, taken before they were left out: restoring a saved
// board after a branch that ended first restores that one (hiding the
// panels again), then the board.
class BoardSaves {
 public:
  // On a settled board that has not ended; false (with the reason) when the
  // screen cannot be saved or is not a level player.
  bool Prepare(ReplaySession& session, std::string* whyNot = nullptr);
  void Restore(const SceneSnapshot& saved);

 private:
  ReplaySession* session_ = nullptr;
  std::optional<SceneSnapshot> withPanels_;
};

}  // namespace gb
