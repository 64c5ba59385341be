#pragma once
// Moves its object one cell per request and applies what the ground of the
// reached cell does: ice slides, conveyors carry, water sinks, floats or
// bridges, lava burns, tunnels send on; frozen objects near lava thaw.

#include "board/board_object.hpp"
#include "engine/math.hpp"

namespace gb {

class Block;
class TankAI;
class TurretModuleSet;
class TankController;
class GameFlow;
class MapData;
class MapPlayer;

class BlockMover : public ComponentBase<BlockMover, BoardObject> {
 public:
  enum Type { kBlock = 0, kComputerTank = 1, kTurret = 2, kPlayerTank = 3, kUnknown = 4 };

  int type = kUnknown;
  bool heavy = false;
  bool immovable = false;
  bool isFrozen = false;
  Block* thisBlock = nullptr;
  TankAI* thisTank = nullptr;
  TurretModuleSet* thisTurret = nullptr;
  TankController* playerTank = nullptr;
  GameFlow* gameFlow = nullptr;
  MapData* mapdata = nullptr;
  MapPlayer* mapplayer = nullptr;
  bool queuedMovement = false;
  Vec2i queuedMovementDirection{};
  bool queuedMovementOnce = false;
  bool sliding = false;
  Vec2i slidingDirection{};
  bool stillOnTurbo = false;
  Vec4 frozenTurretInfo{};
  int frozenFacingDirection = 0;
  Vec2i teleportingTo{};

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void QueueMovement(Vec2i direction, bool instantly);
  void ProcessQueuedMovement();
  bool CheckLava(Vec2i position) const;
  void RestartCheck();
  // The tunnel step; true when `teleportingTo` holds the exit cell.
  bool TravelInTunnels(int groundIndex, int positionIndex, Vec2i oldPosition);

  Vec2i Cell() const;

  void RemapReferences(const ReferenceMap& m) override;

 private:
  void Classify();
  void ArriveOnCell();  // conveyor watch, lava and the water rule of the cell under it
  void WaterRule(Vec2i cell, int index);
  void ImmediateCheck();
  void DelayedCheckRequest();
  void EndSlide();
  void Thaw();
  void UnknownMoved();
  bool Inside(Vec2i c) const;
  int GroundAt(Vec2i c) const;

 public:
  bool operator==(const BlockMover&) const = default;
};

}  // namespace gb
