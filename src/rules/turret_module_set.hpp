#pragma once
// A turret: up to four modules (x up, y right, z down, w left; 0 none,
// 1 cannon, 2 armour) around a heavy body. Its cannons are its four
// children (up, right, down, left), each carrying a TurretCannon.

#include "board/board_object.hpp"
#include "engine/assets.hpp"
#include "engine/math.hpp"

namespace gb {

class TurretCannon : public ComponentBase<TurretCannon> {
 public:
  TurretCannon() { updates_ = false; }
  int direction = 0;  // sight direction of this cannon
  SpriteId cannonSprite = 0;
  SpriteId armorSprite = 0;
  // A shot held back while the target slides.
  bool queuedFire = false;
};

class TurretModuleSet : public ComponentBase<TurretModuleSet, BoardObject> {
 public:
  bool isEnemy = false;
  Vec4 modulesInfo{};

  void Start() override;
  void OnDisable() override { NoteDisabled(); }

  // Shows the cannon children that carry a cannon.
  void ShowModules();
  // The arrival check after a move (sight check request).
  void ProcessQueuedCheck();

 protected:
  void DelayedCheckArrived() override { ProcessQueuedCheck(); }
};

}  // namespace gb
