#pragma once
// The player's tank: takes the control buttons' actions (0 down, 1 up,
// 2 right, 3 left, 4 fire), at most one per frame, and turns, moves or fires.

#include "board/board_object.hpp"
#include "engine/math.hpp"

namespace gb {

class TankAnimation;
class BlockMover;
class GameFlow;
class MapData;
class MapPlayer;

class TankController : public ComponentBase<TankController, BoardObject> {
 public:
  bool isBot = false;
  GameObject* hackingEffect = nullptr;
  int gas = 0;
  int energy = 0;
  bool infiniteGas = true;
  bool infiniteEnergy = true;
  bool queuedAction = false;
  int queuedActionIndex = -1;
  bool shouldCheckBombs = false;

  TankAnimation* tankAnimation = nullptr;
  BlockMover* blockMover = nullptr;
  GameFlow* gameFlow = nullptr;
  MapData* mapdata = nullptr;
  MapPlayer* mapplayer = nullptr;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Action(int index);
  // Whether Action would take an action now.
  bool AcceptsActions() const;
  // The tank has started and nothing holds its input (no lock, the level
  // not over), paused or not: it would take an action but for the pause.
  bool Idle() const;
  void Move(int direction);
  // Faces `direction` (0-3): what a turn action does. Free: no snapshot,
  // no fuel, no counter.
  void Turn(int direction);
  void ProcessQueuedCheck(bool skipSlideCheck);
  int facing() const;

  void RemapReferences(const ReferenceMap& m) override;

 protected:
  void DelayedCheckArrived() override { ProcessQueuedCheck(false); }
  void DelayedCheckRequested() override;
  void DelayedCheckStarted() override;

 private:
  Vec2i Cell() const;
  // Carries out the queued action 0-4.
  void Carry(int index);

 public:
  bool operator==(const TankController&) const = default;
};

}  // namespace gb
