#pragma once
// A computer-controlled tank: enemy or friendly, an ordinary tank that fires
// when the line-of-sight check tells it to, or a bot that never fires but
// hacks what stands around it (bombs, gates, beacons) after each move.

#include "board/board_object.hpp"

namespace gb {

class TankAnimation;
class BlockMover;
class GameFlow;
class MapPlayer;

class TankAI : public ComponentBase<TankAI, BoardObject> {
 public:
  bool isEnemy = true;
  bool isBot = false;
  GameObject* hackingEffect = nullptr;

  TankAnimation* tankAnimation = nullptr;
  BlockMover* blockMover = nullptr;
  GameFlow* gameFlow = nullptr;
  MapPlayer* mapPlayer = nullptr;
  int frameCounter = 0;
  int randomValue = 2;
  // A shot held back while the target slides; it goes off at the second
  // update after it was queued.
  bool queuedShot = false;
  bool ready = false;
  int queuedShotDirection = -1;
  bool hacking = false;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShootEnemy(int direction);
  void QueueShoot(int direction);
  // The arrival check: bombs, gates and beacons around the tank.
  void ProcessQueuedCheck();

  void RemapReferences(const ReferenceMap& m) override;

 protected:
  void DelayedCheckArrived() override { ProcessQueuedCheck(); }

 private:
  void FindReferences();

 public:
  bool operator==(const TankAI&) const = default;
};

}  // namespace gb
