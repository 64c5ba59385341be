/*
 * Turns the sight check's orders into laser shots and keeps the tank's entry in the game's books.
 * GameFlow calls ShootEnemy for a target at rest and QueueShoot for a sliding one, whose shot
 * Update releases later. Disabling and enabling adjust the enemy counter and GameFlow's tank
 * lists, then request a new sight check. Scene references are searched for again when missing and
 * tested afterwards, since the search may find nothing.
 */
#include "rules/tank_ai.hpp"

#include <algorithm>

#include "board/map_player.hpp"
#include "engine/app_services.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_animation.hpp"
#include "rules/game_flow.hpp"

namespace gb {

namespace {

constexpr int kEnemyColor = 0;
constexpr int kOtherColor = 2;

template <class T>
bool Listed(const std::vector<T*>& v, const T* x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

template <class T>
void RemoveFrom(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

void TankAI::FindReferences() {
  tankAnimation = gameObject()->GetComponent<TankAnimation>();
  blockMover = gameObject()->GetComponent<BlockMover>();
  gameFlow = FindObjectOfType<GameFlow>();
  mapPlayer = FindObjectOfType<MapPlayer>();
}

void TankAI::Start() {
  FindReferences();
  if (isEnemy && mapPlayer) {
    ++mapPlayer->enemies;
    mapPlayer->UpdateUI(PanelCounter::Enemies, 0);
  }
}

void TankAI::Update() {
  if (queuedShot) {
    if (ready) {
      // Both flags are cleared before the shot, so that a shot queued while this one runs is not
      // wiped out.
      queuedShot = ready = false;
      ShootEnemy(queuedShotDirection);
      return;
    }
    ready = true;
  }
  // Looking around only turns the picture: a computer tank looks and fires
  // in all four directions whatever its facing.
  if (++frameCounter >= randomValue) {
    frameCounter = 0;
    Random& random = services().random();
    randomValue = random.Range(50, 100);
    if (tankAnimation) tankAnimation->Turn(random.Range(0, 4));
  }
}

void TankAI::ShootEnemy(int direction) {
  if (!gameFlow) FindReferences();
  if (tankAnimation) {
    tankAnimation->Turn(direction);
    tankAnimation->FiringAnimation();
  }
  // Delays the next idle turn so the firing pose stays: with randomValue 50, the count from -20
  // takes 70 updates.
  frameCounter = -20;
  if (gameFlow)
    gameFlow->FireLaser(RoundToCell(gameObject()->position()), direction, isEnemy ? kEnemyColor : kOtherColor);
}

void TankAI::QueueShoot(int direction) {
  // The first queued shot wins; a repeated order neither changes its direction nor restarts its
  // wait.
  if (queuedShot) return;
  queuedShotDirection = direction;
  ready = false;
  queuedShot = true;
}

void TankAI::ProcessQueuedCheck() {
  if (!gameFlow || !mapPlayer) FindReferences();
  if (!gameFlow || !mapPlayer) return;
  if (mapPlayer->dontValidate || (blockMover && blockMover->sliding)) return;
  hacking = false;
  const Vec2i c = RoundToCell(gameObject()->position());
  if (isBot) {
    if (isEnemy ? gameFlow->ActivateYellowBombs(c) : gameFlow->DefuseRedBombs(c)) hacking = true;
    if (mapPlayer->OpenGate({c.x, c.y, 0})) hacking = true;
  } else if (!isEnemy) {
    gameFlow->ExplodeRedBombs(c);
  }
  // ActivateBeacons stands before isBot because ordinary tanks must trigger beacons too; only a
  // bot's success counts as hacking.
  if (gameFlow->ActivateBeacons(c, isEnemy, isBot, false) && isBot) hacking = true;
  if (hacking && hackingEffect)
    Instantiate(hackingEffect, {static_cast<float>(c.x), static_cast<float>(c.y), 0}, 0, gameObject());
}

void TankAI::OnDisable() {
  NoteDisabled();
  if (!gameFlow || !mapPlayer) FindReferences();
  if (isEnemy) {
    if (gameFlow) RemoveFrom(gameFlow->enemyTanks, this);
    if (mapPlayer) {
      --mapPlayer->enemies;
      mapPlayer->UpdateUI(PanelCounter::Enemies, 0);
    }
  } else if (gameFlow) {
    RemoveFrom(gameFlow->friendlyTanks, this);
  }
  if (gameFlow) gameFlow->queuedTankCheck = true;
}

void TankAI::OnEnable() {
  // Without an earlier disable there is nothing to restore. Start already counts a new enemy, so
  // going on would count it twice.
  if (!wasDisabled) return;
  if (!gameFlow || !mapPlayer) FindReferences();
  if (gameFlow && !isBot) {
    auto& list = isEnemy ? gameFlow->enemyTanks : gameFlow->friendlyTanks;
    // A second entry would give the tank two turns in each sight check.
    if (!Listed(list, this)) list.push_back(this);
  }
  if (isEnemy && mapPlayer) {
    ++mapPlayer->enemies;
    mapPlayer->UpdateUI(PanelCounter::Enemies, 0);
  }
  if (gameFlow) gameFlow->queuedTankCheck = true;
}

void TankAI::RemapReferences(const ReferenceMap& m) {
  m.Fix(tankAnimation);
  m.Fix(blockMover);
}

}  // namespace gb
