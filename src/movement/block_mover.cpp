/*
 * Moves one piece of the board, a block, tank or turret, cell by cell and applies what the ground
 * does to it: lava destroys, water sinks or makes a bridge, ice and conveyors keep it sliding,
 * tunnels carry it elsewhere. Start finds out what kind of piece the object is and applies the
 * ground it stands on. After that, Update turns a running slide into a queued step, and
 * ProcessQueuedMovement carries out that step or one queued from outside. Pieces share GameFlow's
 * occupiedCells, where a mover claims the cell it enters so that two do not end up on it.
 */
#include "movement/block_mover.hpp"

#include <algorithm>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {
constexpr int kSoundSink = 9;
constexpr int kSoundLava = 10;
constexpr int kSoundIce = 11;

// Any other ground falls into the default and reads as down, so callers must test IsConveyor
// first, as both do.
Vec2i ConveyorDirection(int g) {
  switch (g) {
    case ground::kConveyorRight: return {1, 0};
    case ground::kConveyorUp: return {0, 1};
    case ground::kConveyorLeft: return {-1, 0};
    default: return {0, -1};
  }
}

// Which live form a frozen block thaws into. The frozen bots come back as
// their own side: the enemy bot as an enemy bot, the friendly bot and the
// player's bot as a friendly bot (a second player-controlled tank would be
// wrong, and so would a friend turning into an enemy).
int ThawTemplate(int blockIndex) {
  switch (blockIndex) {
    case block::kFrozenNeutralTurret: return tank::kNeutralTurret;
    case block::kFrozenEnemyTurret: return tank::kEnemyTurret;
    case block::kFrozenFriendlyTurret: return tank::kFriendlyTurret;
    case block::kFrozenPlayerTank: return tank::kPlayer;
    case block::kFrozenEnemyTank: return tank::kEnemyTank;
    case block::kFrozenFriendlyTank: return tank::kFriendlyTank;
    case block::kFrozenPlayerBot: return tank::kFriendlyBot;
    case block::kFrozenEnemyBot: return tank::kEnemyBot;
    case block::kFrozenFriendlyBot: return tank::kFriendlyBot;
    // Thaw takes 0 as no live form and leaves the block as it is.
    default: return 0;
  }
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

Vec2i BlockMover::Cell() const { return RoundToCell(gameObject()->position()); }

bool BlockMover::Inside(Vec2i c) const {
  return mapdata && c.x >= 0 && c.y >= 0 && c.x < mapdata->sizeX && c.y < mapdata->sizeY;
}

// Cells are stored row by row: on a board 10 wide, cell (3, 2) is at 3 + 10 * 2 = 23. Outside the
// board, or without map data, the answer is -1.
int BlockMover::GroundAt(Vec2i c) const {
  if (!Inside(c)) return -1;
  return mapdata->grounds[static_cast<std::size_t>(c.x + mapdata->sizeX * c.y)];
}

void BlockMover::Start() {
  gameFlow = FindObjectOfType<GameFlow>();
  mapdata = FindObjectOfType<MapData>();
  mapplayer = FindObjectOfType<MapPlayer>();
  thisBlock = gameObject()->GetComponent<Block>();
  thisTank = gameObject()->GetComponent<TankAI>();
  thisTurret = gameObject()->GetComponent<TurretModuleSet>();
  playerTank = gameObject()->GetComponent<TankController>();
  // Classify must come first, because ArriveOnCell reads the type, heavy and immovable values that
  // it sets.
  Classify();
  ArriveOnCell();
}

void BlockMover::Classify() {
  Vec2i c = Cell();
  if (thisBlock) {
    type = kBlock;
    heavy = thisBlock->heavy;
    immovable = thisBlock->immovable;
    isFrozen = thisBlock->isFrozenTank;
    if (thisBlock->blockIndex == block::kRedBomb && gameFlow) gameFlow->CheckBomb(c, gameObject());
    // A frozen player tank is left out here, so one placed beside lava stays frozen at the start.
    // It can still thaw when a movement ends near lava.
    if (isFrozen && thisBlock->blockIndex != block::kFrozenPlayerTank && CheckLava(c)) Thaw();
  } else if (thisTurret) {
    type = kTurret;
    heavy = true;
    thisTurret->ProcessQueuedCheck();
  } else if (thisTank) {
    type = kComputerTank;
    thisTank->ProcessQueuedCheck();
  } else if (playerTank) {
    type = kPlayerTank;
  } else {
    type = kUnknown;
  }
}

void BlockMover::ArriveOnCell() {
  if (!mapdata) return;
  // This only asks for a check: the next Update starts a slide if there is a conveyor below and
  // clears the flag if not.
  if (!heavy && !immovable) stillOnTurbo = true;
  Vec2i c = Cell();
  int g = GroundAt(c);
  if (g == ground::kLava) {
    DeactivateObject();
    if (gameFlow) gameFlow->PlaySound(kSoundLava);
  }
  if (type == kUnknown) {
    UnknownMoved();
    return;
  }
  if (g == ground::kWater) WaterRule(c, c.x + mapdata->sizeX * c.y);
}

void BlockMover::UnknownMoved() { log().Warning("An unknown object has moved."); }

void BlockMover::OnEnable() {
  // The first activation is left to Start, which classifies the piece. Only a piece that comes
  // back after being disabled repeats its arrival here.
  if (!wasDisabled || !started()) return;
  if (type == kTurret) heavy = true;
  if (type == kComputerTank && thisTank) thisTank->ProcessQueuedCheck();
  if (type == kBlock && thisBlock && thisBlock->blockIndex == block::kRedBomb && gameFlow)
    gameFlow->CheckBomb(Cell(), gameObject());
  ArriveOnCell();
}

void BlockMover::OnDisable() {
  NoteDisabled();
  if (sliding && mapplayer) mapplayer->SlideBlock(this, true);
}

void BlockMover::RestartCheck() {
  if (!heavy && !immovable) stillOnTurbo = true;
  sliding = false;
}

// The caller must already know that the cell is water. The bridge case is tested before floating,
// so a block with both properties becomes a bridge. Tanks and turrets skip both and sink.
void BlockMover::WaterRule(Vec2i cell, int index) {
  if (type == kBlock && thisBlock) {
    if (thisBlock->bridge) {
      if (gameFlow) gameFlow->PlaySound(kSoundSink);
      if (mapplayer) mapplayer->MakeBridge({cell.x, cell.y, 0}, index, thisBlock->heavy);
      DeactivateObject();
      return;
    }
    if (thisBlock->floating) return;
  }
  DeactivateObject();
  if (gameFlow) gameFlow->PlaySound(kSoundSink);
}

void BlockMover::Update() {
  // A step already queued is kept while dontValidate is set and runs once it is cleared.
  if (!mapdata || (mapplayer && mapplayer->dontValidate)) return;
  if (stillOnTurbo) {
    int g = GroundAt(Cell());
    if (ground::IsConveyor(g)) {
      slidingDirection = ConveyorDirection(g);
      sliding = true;
    } else {
      stillOnTurbo = false;
    }
  }
  // Cleared before the slide is handled, because QueueMovement sets it again when a slide queues
  // its step.
  queuedMovementOnce = false;
  if (sliding) QueueMovement(slidingDirection, false);
  if (queuedMovement) ProcessQueuedMovement();
}

// There is room for one step only, so a second call before processing replaces the first
// direction.
void BlockMover::QueueMovement(Vec2i direction, bool instantly) {
  queuedMovement = true;
  queuedMovementOnce = true;
  queuedMovementDirection = direction;
  if (instantly) ProcessQueuedMovement();
}

void BlockMover::EndSlide() {
  queuedMovement = false;
  sliding = false;
  if (mapplayer) mapplayer->SlideBlock(this, true);
}

void BlockMover::ImmediateCheck() {
  switch (type) {
    case kPlayerTank:
      if (playerTank) playerTank->ProcessQueuedCheck(false);
      break;
    case kComputerTank:
      if (thisTank) thisTank->ProcessQueuedCheck();
      break;
    case kTurret:
      if (thisTurret) thisTurret->ProcessQueuedCheck();
      break;
    case kBlock:
      if (thisBlock && thisBlock->blockIndex == block::kRedBomb && gameFlow)
        gameFlow->CheckBomb(Cell(), gameObject());
      break;
    default:
      break;
  }
}

void BlockMover::DelayedCheckRequest() {
  switch (type) {
    case kPlayerTank:
      if (playerTank) playerTank->ProcessCheckDelayed();
      break;
    case kComputerTank:
      if (thisTank) thisTank->ProcessCheckDelayed();
      break;
    case kTurret:
      if (thisTurret) thisTurret->ProcessCheckDelayed();
      break;
    case kBlock:
      ImmediateCheck();  // a bomb reacts at once
      break;
    default:
      break;
  }
}

// Works in three stages: decide whether the piece may step, move it and claim the new cell, then
// apply the ground where it ended up. That last stage also runs when the piece did not move.
void BlockMover::ProcessQueuedMovement() {
  Vec2i d = queuedMovementDirection;
  if ((d.x == 0 && d.y == 0) || !mapdata) return;
  Vec2i c = Cell();
  Vec2i t = c + d;
  bool stepping = false;
  bool restingOnIce = false;

  // A step that is not part of a slide is checked here only against the board's edge and, further
  // down, the occupied cells. Whoever queues it must have checked walls and blocks beforehand.
  if (!sliding) {
    if (!Inside(t))
      queuedMovement = false;
    else
      stepping = true;
  } else {
    // A slide looks at the next cell anew at each step, since the board may have changed since the
    // last one. Inside comes first because it guards the index into walls.
    bool free = Inside(t) && mapdata->walls[static_cast<std::size_t>(t.x + mapdata->sizeX * t.y)] == 0 &&
                !(gameFlow && gameFlow->HasBlock(t, false));
    if (!free) {
      EndSlide();
      int g = GroundAt(c);
      // A piece blocked on a conveyor stays ready, so the next Update tries again and it moves on
      // once the way is clear.
      if (ground::IsConveyor(g)) stillOnTurbo = true;
      if (g == ground::kWhiteIce || g == ground::kBlueIce) restingOnIce = true;
    } else {
      int gt = GroundAt(t);
      stepping = true;
      // The slide ends before its last step is made, not after. A piece sliding right from ice at
      // (3, 2) to plain floor at (4, 2) still moves to (4, 2), but as an ordinary step, so tunnels
      // and the arrival check below apply to it.
      if (!(ground::IsIce(gt) || (ground::IsConveyor(gt) && !heavy))) EndSlide();
    }
  }

  if (!stepping && !sliding && (stillOnTurbo || restingOnIce)) ImmediateCheck();

  // r is the cell whose ground counts in the end: c if the piece stayed, t after a step, or the
  // exit after a tunnel.
  Vec2i r = c;
  if (stepping) {
    if (gameFlow && gameFlow->IsOccupied(t)) {
      stepping = false;
    } else {
      Vec3 p = gameObject()->position();
      gameObject()->SetPosition({p.x + static_cast<float>(d.x), p.y + static_cast<float>(d.y), p.z});
      // The claim has to follow the move at once, so that a piece handled later finds the cell
      // taken.
      if (gameFlow) gameFlow->occupiedCells.push_back(t);
      r = t;
      if (sliding) {
        if (gameFlow) gameFlow->queuedTankCheck = true;
      } else {
        int ti = t.x + mapdata->sizeX * t.y;
        if (TravelInTunnels(GroundAt(t), ti, t)) {
          gameObject()->SetPosition({static_cast<float>(teleportingTo.x),
                                     static_cast<float>(teleportingTo.y), 0});
          r = teleportingTo;
        }
        DelayedCheckRequest();
        if (gameFlow) gameFlow->queuedTankCheck = true;
      }
    }
  }

  queuedMovement = false;
  int g = GroundAt(r);
  int ri = r.x + mapdata->sizeX * r.y;
  if (g == ground::kLava) {
    DeactivateObject();
    if (gameFlow) gameFlow->PlaySound(kSoundLava);
    return;
  }
  // Ice keeps the direction of the step, even after a tunnel. Without a step nothing starts, so a
  // piece at rest on ice stays there.
  if (ground::IsIce(g) && stepping) {
    if (gameFlow && !gameFlow->SoundPlaying(kSoundIce)) gameFlow->PlaySound(kSoundIce);
    slidingDirection = d;
    sliding = true;
    if (mapplayer) {
      mapplayer->SlideBlock(this, false);
      if (ground::IsCrackedIce(g)) mapplayer->BreakIce({r.x, r.y, 0}, ri);
    }
    return;
  }
  if (ground::IsConveyor(g) && !heavy) {
    if (stepping || (gameFlow && gameFlow->CompareBlock(t, gameObject()))) {
      // The conveyor's direction replaces that of the step: a piece pushed right onto kConveyorUp
      // goes on with {0, 1}.
      slidingDirection = ConveyorDirection(g);
      sliding = true;
      if (mapplayer) mapplayer->SlideBlock(this, false);
      return;
    }
    EndSlide();
  }
  switch (type) {
    case kUnknown:
      UnknownMoved();
      return;
    case kBlock:
      if (g == ground::kWater)
        WaterRule(r, ri);
      else if (isFrozen && CheckLava(r))
        Thaw();
      return;
    default:
      if (g == ground::kWater) WaterRule(r, ri);
      return;
  }
}

// Looks at the cell and its eight neighbours, diagonals included: for a block at (5, 5), lava at
// (4, 4) is enough. The cell itself counts only as a bridge over lava, as plain lava there
// destroys the piece by another rule.
bool BlockMover::CheckLava(Vec2i p) const {
  if (!mapdata) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      Vec2i n{p.x + dx, p.y + dy};
      if (!Inside(n)) continue;
      int g = GroundAt(n);
      if (dx == 0 && dy == 0) {
        if (g == ground::kBridgeOverLava) return true;
      } else if (g == ground::kLava || g == ground::kBridgeOverLava) {
        return true;
      }
    }
  return false;
}

void BlockMover::Thaw() {
  if (!thisBlock || !mapplayer) return;
  int code = ThawTemplate(thisBlock->blockIndex);
  // Without a usable template nothing has been changed yet, so the block simply stays frozen.
  if (code <= 0 || static_cast<std::size_t>(code) >= mapplayer->tankTemplates.size() ||
      !mapplayer->tankTemplates[static_cast<std::size_t>(code)])
    return;
  Vec2i c = Cell();
  GameObject* o = Instantiate(mapplayer->tankTemplates[static_cast<std::size_t>(code)],
                              {static_cast<float>(c.x), static_cast<float>(c.y), 0}, 0,
                              mapplayer->gameObject());
  if (auto* turret = o->GetComponent<TurretModuleSet>()) turret->modulesInfo = frozenTurretInfo;
  if (auto* anim = o->GetComponent<TankAnimation>()) anim->facingRotation = frozenFacingDirection;
  if (gameFlow) {
    // Only enemy and friendly tanks and turrets are listed here; for the other kinds the lists are
    // left untouched.
    switch (thisBlock->blockIndex) {
      case block::kFrozenEnemyTurret: AddOnce(gameFlow->enemyTurrets, o->GetComponent<TurretModuleSet>()); break;
      case block::kFrozenFriendlyTurret: AddOnce(gameFlow->friendlyTurrets, o->GetComponent<TurretModuleSet>()); break;
      case block::kFrozenEnemyTank: AddOnce(gameFlow->enemyTanks, o->GetComponent<TankAI>()); break;
      case block::kFrozenFriendlyTank: AddOnce(gameFlow->friendlyTanks, o->GetComponent<TankAI>()); break;
      default: break;
    }
  }
  // The block goes last, since its blockIndex and stored turret and facing data are read above.
  DeactivateObject();
}

// The exit is the first other tunnel of the same family, in row order, that
// is not walled, holds nothing and was not entered in this frame.
bool BlockMover::TravelInTunnels(int groundIndex, int positionIndex, Vec2i oldPosition) {
  if (!mapplayer || !mapdata || !gameFlow) return false;
  const std::vector<Vec3i>* cells = nullptr;
  const std::vector<int>* indexes = nullptr;
  switch (groundIndex) {
    case ground::kDesertTunnel: cells = &mapplayer->cells->desertTunnels; indexes = &mapplayer->cells->desertTunnelsIndex; break;
    case ground::kGrassTunnel: cells = &mapplayer->cells->grassTunnels; indexes = &mapplayer->cells->grassTunnelsIndex; break;
    case ground::kMetalTunnel: cells = &mapplayer->cells->metalTunnels; indexes = &mapplayer->cells->metalTunnelsIndex; break;
    case ground::kRockTunnel: cells = &mapplayer->cells->rockTunnels; indexes = &mapplayer->cells->rockTunnelsIndex; break;
    case ground::kSnowTunnel: cells = &mapplayer->cells->snowTunnels; indexes = &mapplayer->cells->snowTunnelsIndex; break;
    case ground::kWhiteIceTunnel: cells = &mapplayer->cells->whiteIceTunnels; indexes = &mapplayer->cells->whiteIceTunnelsIndex; break;
    case ground::kBlueIceTunnel: cells = &mapplayer->cells->blueIceTunnels; indexes = &mapplayer->cells->blueIceTunnelsIndex; break;
    case ground::kDarkRockTunnel: cells = &mapplayer->cells->darkRockTunnels; indexes = &mapplayer->cells->darkRockTunnelsIndex; break;
    default: return false;
  }
  // The two lists run in parallel, entry k of each describing the same tunnel, so only the length
  // they share is used.
  const std::size_t n = std::min(cells->size(), indexes->size());
  for (std::size_t k = 0; k < n; ++k) {
    const int index = (*indexes)[k];
    const Vec2i exit = (*cells)[k].xy();
    if (index == positionIndex) continue;
    if (index < 0 || static_cast<std::size_t>(index) >= mapdata->walls.size() ||
        mapdata->walls[static_cast<std::size_t>(index)] != 0)
      continue;
    if (gameFlow->IsOccupied(exit) || gameFlow->HasBlock(exit, false)) continue;
    auto& occupied = gameFlow->occupiedCells;
    // The claim moves along with the piece: the entrance is released for others and the exit is
    // taken.
    occupied.erase(std::remove(occupied.begin(), occupied.end(), oldPosition), occupied.end());
    occupied.push_back(exit);
    teleportingTo = exit;
    return true;
  }
  return false;
}

// Only pointers to components of the piece's own object are fixed; those to GameFlow, MapData and
// MapPlayer are left as they are.
void BlockMover::RemapReferences(const ReferenceMap& m) {
  m.Fix(thisBlock);
  m.Fix(thisTank);
  m.Fix(thisTurret);
  m.Fix(playerTank);
}

}  // namespace gb
