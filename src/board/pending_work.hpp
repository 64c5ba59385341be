#pragma once
// The board's pending work: the terrain actions queued for the board
// controller's next per-frame update, the objects still sliding, and the
// flags that lock the player's input while any of it waits. Every queue the
// board keeps belongs here: an undo or redo drops all of it at once by
// putting back a fresh PendingWork, so a new queue cannot be forgotten.

#include <vector>

#include "engine/math.hpp"

namespace gb {

class BlockMover;
class GameObject;

struct PendingWork {
  bool queuedAction = false;
  bool inputLocked = false;
  bool queuedNewExplosion = false;  // an explosion reached a bomb: another one is coming
  std::vector<Vec3i> queuedDestroyedWalls, queuedWaterFreeze, queuedIceExplosions, queuedNukeExplosions;
  std::vector<GameObject*> queuedBombDefuse, queuedBombActivation;
  // Parallel lists: cell, cell index, new wall code.
  std::vector<Vec3i> queuedMirrorRotation;
  std::vector<int> queuedMirrorRotationIndex, queuedMirrorRotationDirection;
  std::vector<BlockMover*> slidingBlocks;

  bool operator==(const PendingWork&) const = default;
};

}  // namespace gb
