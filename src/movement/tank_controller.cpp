/*
 * Carries out the player's actions and keeps the tank's gas and energy. Action stores a request,
 * and the next Update passes it to Carry, which fires, turns or moves. Movement itself is handed
 * to the BlockMover, while GameFlow handles blocks, lasers, bombs and beacons. ProcessQueuedCheck
 * deals with the cell the tank stands on and may leave a bomb check for the following Update.
 */
#include "movement/tank_controller.hpp"

#include <cstdio>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_animation.hpp"
#include "rules/game_flow.hpp"

namespace gb {

namespace {
constexpr int kSoundPushDone = 7;
constexpr int kSoundPushRefused = 8;
constexpr int kPlayerColor = 1;
}  // namespace

Vec2i TankController::Cell() const { return RoundToCell(gameObject()->position()); }

int TankController::facing() const { return tankAnimation ? tankAnimation->facingRotation : 0; }

void TankController::Start() {
  gameFlow = FindObjectOfType<GameFlow>();
  mapdata = FindObjectOfType<MapData>();
  mapplayer = FindObjectOfType<MapPlayer>();
  tankAnimation = gameObject()->GetComponent<TankAnimation>();
  blockMover = gameObject()->GetComponent<BlockMover>();
  if (mapdata) {
    infiniteGas = mapdata->infinitegas;
    infiniteEnergy = mapdata->infiniteenergy;
    energy = mapdata->startingenergy;
    gas = mapdata->startinggas;
  }
}

void TankController::OnDisable() {
  NoteDisabled();
  if (mapplayer) mapplayer->Defeat(0);
}

// Idle comes first because it also proves that mapplayer is not null.
bool TankController::AcceptsActions() const { return Idle() && !mapplayer->paused; }

bool TankController::Idle() const {
  if (!mapplayer || !gameFlow) return false;
  return !mapplayer->inputLocked && !gameFlow->inputLocked && !mapplayer->off;
}

// There is room for one request: a second one accepted before the next Update replaces the first.
void TankController::Action(int index) {
  if (!AcceptsActions()) return;
  queuedActionIndex = index;
  queuedAction = true;
}

void TankController::Update() {
  Vec2i c = Cell();
  // Runs ahead of the queued action, so bombs are checked against the cell the tank stands on
  // before it can leave.
  if (shouldCheckBombs) {
    if (gameFlow) gameFlow->ExplodeRedBombs(c);
    shouldCheckBombs = false;
  }
  if (!queuedAction || !mapplayer || !gameFlow) return;
  const int index = queuedActionIndex;
  // Cleared before Carry, so a request made while the action runs is kept for the next Update.
  queuedAction = false;
  Carry(index);
  // The range test guards the letter table. The letter is added even if Carry changed nothing, as
  // with a step into a wall.
  if (mapplayer->undo.keepHistory && index >= 0 && index <= dir::kFire) mapplayer->playedLine.push_back(dir::kLetters[index]);
}

void TankController::Carry(int index) {
  const Vec2i c = Cell();
  if (index == dir::kFire) {
    // Passes on the supplies as they stood before this shot is paid for.
    mapplayer->NewMove(gas, energy);
    // Spent down to 0 and no further: none left (or less, as a map made
    // elsewhere may start with) is none, never unlimited.
    if (!infiniteEnergy) {
      if (energy <= 0) return;
      --energy;
    }
    ++mapplayer->shots;
    mapplayer->UpdateUI(PanelCounter::Record, 0);
    mapplayer->UpdateUI(PanelCounter::Energy, energy);
    if (!isBot) {
      if (tankAnimation) tankAnimation->FiringAnimation();
      gameFlow->RecalculateLaserMap();
      gameFlow->FireLaser(c, facing(), kPlayerColor);
    } else {
      if (hackingEffect)
        Instantiate(hackingEffect, {static_cast<float>(c.x), static_cast<float>(c.y), 0}, 0, gameObject());
      gameFlow->ActivateBeacons(c, false, true, true);
      mapplayer->OpenGate({c.x, c.y, 0});
    }
    return;
  }
  // A direction moves the tank only if it already faces that way. Facing up (1), a first request
  // for right (2) just turns it, without using gas, and a second one moves it.
  if (index == facing()) {
    Move(index);
    return;
  }
  Turn(index);
}

void TankController::Turn(int direction) {
  if (tankAnimation) tankAnimation->Turn(direction);
}

void TankController::Move(int direction) {
  if (!infiniteGas && gas <= 0) return;
  if (!mapdata || !GB_CHECK(direction >= 0 && direction <= 3, "the tank moves in one of four directions")) return;
  Vec2i d{dir::kDx[direction], dir::kDy[direction]};
  Vec2i c = Cell();
  Vec2i t = c + d;
  // The bounds test must come first, since the wall index is only meaningful for a cell on the
  // map.
  if (!mapdata->InBounds(t.x, t.y) || mapdata->walls[static_cast<std::size_t>(mapdata->Index(t.x, t.y))] > 0)
    return;
  // Placed after the gas and wall tests, so those refusals never reach it, and before gas is
  // spent, so it receives the old amount.
  mapplayer->NewMove(gas, energy);
  if (gameFlow->HasBlock(t, false)) {
    // A refused push returns here, leaving the gas and the move count as they were.
    if (!gameFlow->PushBlock(c, d)) {
      gameFlow->PlaySound(kSoundPushRefused);
      return;
    }
    if (blockMover) blockMover->QueueMovement(d, true);
    gameFlow->PlaySound(kSoundPushDone);
  } else if (blockMover) {
    blockMover->QueueMovement(d, true);
  }
  if (!infiniteGas) --gas;
  ++mapplayer->moves;
  if (mapplayer->effects) mapplayer->effects->PlayerStepped(t);
  mapplayer->UpdateUI(PanelCounter::Record, 0);
  mapplayer->UpdateUI(PanelCounter::Gas, gas);
}

// While the tank slides the check is skipped unless the caller overrides that. A normal tank, or a
// bot without energy, activates beacons and leaves its bombs to the next Update. A bot with energy
// tries to defuse them instead, and pays one energy and one shot only when that succeeds: with 3
// energy, a success leaves 2 and a failure leaves 3.
void TankController::ProcessQueuedCheck(bool skipSlideCheck) {
  if (blockMover && blockMover->sliding && !skipSlideCheck) return;
  if (!gameFlow || !mapplayer) return;
  Vec2i c = Cell();
  if (!isBot) {
    shouldCheckBombs = true;
    gameFlow->ActivateBeacons(c, false, false, true);
    return;
  }
  gameFlow->ActivateBeacons(c, false, false, true);
  if (!infiniteEnergy && energy <= 0) {
    shouldCheckBombs = true;
    return;
  }
  if (gameFlow->DefuseRedBombs(c)) {
    if (hackingEffect)
      Instantiate(hackingEffect, {static_cast<float>(c.x), static_cast<float>(c.y), 0}, 0, gameObject());
    if (!infiniteEnergy) --energy;
    ++mapplayer->shots;
    mapplayer->UpdateUI(PanelCounter::Record, 0);
    mapplayer->UpdateUI(PanelCounter::Energy, energy);
    gameFlow->ActivateBeacons(c, false, true, true);
  }
}

void TankController::DelayedCheckRequested() { log().Info("Process check delayed."); }

void TankController::DelayedCheckStarted() {
  // Leaves early so that no text is formatted for a message the log would drop.
  if (!log().Keeps(LogLevel::Information)) return;
  Vec3 p = gameObject()->position();
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  log().Info(std::string("Coroutine running... ") + buf);
}

void TankController::RemapReferences(const ReferenceMap& m) {
  m.Fix(tankAnimation);
  m.Fix(blockMover);
}

}  // namespace gb
