#include "rules/tank_ai.hpp"

#include "engine/scene.hpp"
#include "rules/game_flow.hpp"

namespace gb {

// Seam for the computer-tank rules: after a move the tank asks for a sight
// check; its bot hacks come with those rules.
void TankAI::ProcessQueuedCheck() {
  if (auto* flow = FindObjectOfType<GameFlow>()) flow->queuedTankCheck = true;
}

}  // namespace gb
