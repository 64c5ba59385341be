#pragma once
// The parts of a level-player screen that no action changes on a board in
// play: the progress record, the camera, the panel's fixed texts and
// buttons, the control buttons and the pause menus. The solver keeps them
// out of its saved screens; docs/solver.md says why each one is safe.

namespace gb {

class Scene;

// Marks the fixed parts of a set-up level-player screen as kept out of
// snapshots. Returns how many objects were marked (0 when the screen is not
// a level player).
int KeepFixedPartsOutOfSnapshots(Scene& scene);

}  // namespace gb
