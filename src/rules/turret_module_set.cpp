#include "rules/turret_module_set.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "rules/game_flow.hpp"

namespace gb {

void TurretModuleSet::Start() { ShowModules(); }

void TurretModuleSet::ShowModules() {
  const float m[4] = {modulesInfo.x, modulesInfo.y, modulesInfo.z, modulesInfo.w};
  for (std::size_t i = 0; i < 4; ++i)
    if (GameObject* c = gameObject()->GetChild(i)) {
      c->SetActive(m[i] != 0);
      auto* cannon = c->GetComponent<TurretCannon>();
      auto* r = c->GetComponent<SpriteRenderer>();
      if (cannon && r) r->sprite = m[i] == 2 ? cannon->armorSprite : cannon->cannonSprite;
    }
}

// Seam for the turret rules: after a move the turret asks for a sight check.
void TurretModuleSet::ProcessQueuedCheck() {
  if (auto* flow = FindObjectOfType<GameFlow>()) flow->queuedTankCheck = true;
}

}  // namespace gb
