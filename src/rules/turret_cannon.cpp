/*
 * Fires a laser from the turret's cell on order and animates the cannon between shots. The sight
 * check calls Fire for a target at rest and QueueFire for a sliding one; Update then marks the
 * shot ready on one pass and fires it on the next.
 */
#include "rules/turret_cannon.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "rules/game_flow.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {
constexpr int kIdlePeriod = 6;
constexpr int kEnemyColor = 0;
constexpr int kOtherColor = 2;
}  // namespace

void TurretCannon::FindReferences() {
  spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
  turret = gameObject()->GetComponentInParent<TurretModuleSet>();
  gameFlow = FindObjectOfType<GameFlow>();
}

void TurretCannon::Start() { FindReferences(); }

void TurretCannon::Update() {
  if (queuedShot) {
    if (ready) {
      queuedShot = ready = false;
      Fire();
      return;
    }
    ready = true;
  }
  if (++frameCounter < kIdlePeriod) return;
  frameCounter = 0;
  if (animationFrames.empty()) return;
  // Wraps to the first frame after the last: with 4 frames, 3 is followed by 0. The empty list is
  // ruled out above, as a remainder by zero is undefined.
  spriteCounter = (spriteCounter + 1) % static_cast<int>(animationFrames.size());
  if (spriteRenderer) spriteRenderer->sprite = animationFrames[static_cast<std::size_t>(spriteCounter)];
}

void TurretCannon::Fire() {
  if (!spriteRenderer) FindReferences();
  if (spriteRenderer) spriteRenderer->sprite = firingSprite;
  // Holds the firing sprite: counting from -20 to kIdlePeriod takes 26 updates instead of 6.
  frameCounter = -20;
  // The cannon's cell is its turret's, whatever offset its picture has.
  const GameObject* at = turret ? turret->gameObject() : gameObject();
  if (gameFlow)
    gameFlow->FireLaser(RoundToCell(at->position()), direction,
                        turret && turret->isEnemy ? kEnemyColor : kOtherColor);
}

void TurretCannon::QueueFire() {
  if (queuedShot) return;
  queuedShot = true;
  ready = false;
}

void TurretCannon::RemapReferences(const ReferenceMap& m) {
  m.Fix(spriteRenderer);
  m.Fix(turret);
}

}  // namespace gb
