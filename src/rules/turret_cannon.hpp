#pragma once
// One cannon of a turret: fires in its own direction when the line-of-sight
// check tells it to, and plays an idle animation meanwhile.

#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"

namespace gb {

class SpriteRenderer;
class TurretModuleSet;
class GameFlow;

class TurretCannon : public ComponentBase<TurretCannon> {
 public:
  int direction = 0;  // 1 up cannon, 2 right, 0 down, 3 left
  std::vector<SpriteId> animationFrames;
  SpriteId firingSprite = 0;

  SpriteRenderer* spriteRenderer = nullptr;
  TurretModuleSet* turret = nullptr;
  GameFlow* gameFlow = nullptr;
  // A shot held back while the target slides; it goes off at the second
  // update after it was queued.
  bool queuedShot = false;
  bool ready = false;
  int frameCounter = 0;
  int spriteCounter = 0;

  void Start() override;
  void Update() override;
  void Fire();
  void QueueFire();

  void RemapReferences(const ReferenceMap& m) override;

 private:
  void FindReferences();
};

}  // namespace gb
