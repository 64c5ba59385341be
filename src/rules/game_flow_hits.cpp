// What a beam does to the object it meets, turrets turning into wrecks, and
// the bomb and beacon operations of the arrival checks.

#include <algorithm>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {

constexpr float kNearRadius = 0.75f;
constexpr float kWideRadius = 1.25f;
constexpr int kSoundLaser = 0;
constexpr int kSoundBeaconOn = 14;
constexpr int kSoundBeaconOff = 15;

Vec2 Center(Vec2i c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }
Vec3 At(Vec2i c) { return {static_cast<float>(c.x), static_cast<float>(c.y), 0}; }

// Half segment drawn up to the centre of a struck tank or turret.
float HalfAngleFor(Vec2i d) {
  // The half lit is the one the beam enters by: moving down it comes in through the top, hence
  // 270.
  if (d.y < 0) return 270;
  if (d.y > 0) return 90;
  if (d.x > 0) return 0;
  return 180;
}

// The struck side for a beam moving along d: 0 top, 1 bottom, 3 left, 2 right.
int SideFor(Vec2i d) {
  if (d.y < 0) return side::kTop;
  if (d.y > 0) return side::kBottom;
  if (d.x > 0) return side::kLeft;
  return side::kRight;
}

// Takes out the first match and keeps the order of the rest. An absent pointer changes nothing, so
// a repeated removal does no harm.
template <class T>
void RemoveFrom(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

// An object without a BlockMover counts as standing still.
bool Sliding(const GameObject* o) {
  const BlockMover* m = o->GetComponent<BlockMover>();
  return m && m->sliding;
}

}  // namespace

// `position` is the cell before the struck one: a beam moving right into (5,2) arrives here as
// (4,2) with direction (1,0). Objects with a tag other than the three below are left alone.
void GameFlow::HitBlock(Vec2i position, Vec2i direction, int colorIndex) {
  const Vec2i target = position + direction;
  GameObject* o = FirstObjectAt(target);
  if (!o) return;
  GameObject* parent = PicturesParent();
  // A colour outside the list leaves this null, and ShowSegment then draws nothing.
  GameObject* half = colorIndex >= 0 && static_cast<std::size_t>(colorIndex) < halfLasers.size()
                         ? halfLasers[static_cast<std::size_t>(colorIndex)]
                         : nullptr;
  if (o->tag == "Block") {
    if (auto* b = o->GetComponent<Block>()) b->LaserHit(SideFor(direction), colorIndex);
  } else if (o->tag == "Tank") {
    ShowSegment(half, target, HalfAngleFor(direction));
    TankAI* ai = o->GetComponent<TankAI>();
    if (ai) {
      // The list that really holds the tank decides here, not its isEnemy flag.
      if (std::find(enemyTanks.begin(), enemyTanks.end(), ai) != enemyTanks.end())
        RemoveFrom(enemyTanks, ai);
      else
        RemoveFrom(friendlyTanks, ai);
    }
    if (smallExplosionEffect) Instantiate(smallExplosionEffect, At(target), 0, parent);
    auto* player = o->GetComponent<TankController>();
    // Read before DeactivateObject, so that a tank already on its way out is not reported to the
    // effects a second time.
    const bool first = player ? !player->cr_running : (ai && !ai->cr_running);
    if (first && mapPlayer && mapPlayer->effects) mapPlayer->effects->Destroyed(target, Impact::Tank, 0);
    if (player) {
      player->DeactivateObject();
    } else if (ai) {
      ai->DeactivateObject();
      RemoveFrom(ai->isEnemy ? enemyTanks : friendlyTanks, ai);
    }
  } else if (o->tag == "Turret") {
    TurretModuleSet* t = o->GetComponent<TurretModuleSet>();
    if (!t) return;
    // The components run clockwise from the top: x top, y right, z bottom, w left. Side codes are
    // numbered differently, so they can't index this: a beam moving up strikes side 1 but reads z.
    float module = 0;
    if (direction.y < 0) module = t->modulesInfo.x;
    else if (direction.y > 0) module = t->modulesInfo.z;
    else if (direction.x > 0) module = t->modulesInfo.w;
    else module = t->modulesInfo.y;
    if (module == module::kArmor) {
      PlaySound(kSoundLaser);
      t->LaserHit(SideFor(direction), colorIndex);
    } else {
      ShowSegment(half, target, HalfAngleFor(direction));
      if (smallExplosionEffect) Instantiate(smallExplosionEffect, At(target), 0, parent);
      // The flag must be tested before DestroyTurret, which starts the removal.
      if (!t->cr_running && mapPlayer && mapPlayer->effects) mapPlayer->effects->Destroyed(target, Impact::Turret, 0);
      DestroyTurret(t);
    }
  }
}

void GameFlow::DestroyTurret(TurretModuleSet* t) {
  // A turret already on its way out (struck twice this frame, or caught by
  // two blasts) has left its wreck.
  if (!t || t->cr_running) return;
  t->DeactivateObject();
  // A turret that is neither enemy nor friendly keeps this code and is in neither list to be
  // removed from; isEnemy wins if both flags are set.
  int code = block::kNeutralTurretWreck;
  if (t->isEnemy) {
    RemoveFrom(enemyTurrets, t);
    code = block::kEnemyTurretWreck;
  } else if (t->isFriendly) {
    RemoveFrom(friendlyTurrets, t);
    code = block::kFriendlyTurretWreck;
  }
  // By now the turret is deactivated and off its list, so a failed check costs only the wreck.
  if (!GB_CHECK(mapPlayer && static_cast<std::size_t>(code) < mapPlayer->blockTemplates.size() &&
                    mapPlayer->blockTemplates[static_cast<std::size_t>(code)],
                "every wreck has its block template"))
    return;
  GameObject* tmpl = mapPlayer->blockTemplates[static_cast<std::size_t>(code)];
  // The wreck goes under the map player's object, the tree BeginQuickCells walks; placed
  // elsewhere, its cell could go unmarked and beams would skip it.
  GameObject* wreck = Instantiate(tmpl, t->gameObject()->position(), 0, mapPlayer->gameObject());
  if (auto* b = wreck->GetComponent<Block>()) b->SetTurretArmorSprite(t->armorIndex, false, {0, 0, 0, 0});
}

namespace {

// Blocks of one code around a cell that are not sliding.
std::vector<GameObject*> BombsAround(const Scene& scene, Vec2i position, int code) {
  // The circle also covers the centre cell itself, so a bomb there is returned too.
  std::vector<CircleCollider*> found;
  scene.physics().OverlapCircle(Center(position), kWideRadius, found);
  std::vector<GameObject*> out;
  for (CircleCollider* c : found) {
    GameObject* o = c->gameObject();
    if (o->tag != "Block" || Sliding(o)) continue;
    const Block* b = o->GetComponent<Block>();
    if (b && b->blockIndex == code) out.push_back(o);
  }
  return out;
}

}  // namespace

bool GameFlow::DefuseRedBombs(Vec2i position) {
  auto bombs = BombsAround(scene(), position, block::kRedBomb);
  if (mapPlayer)
    for (GameObject* o : bombs) mapPlayer->QueueBombDefuse(o);
  // Tells whether bombs were found, even when there is no map player to queue them with.
  return !bombs.empty();
}

bool GameFlow::ActivateYellowBombs(Vec2i position) {
  auto bombs = BombsAround(scene(), position, block::kYellowBomb);
  if (mapPlayer)
    for (GameObject* o : bombs) mapPlayer->QueueBombActivation(o);
  return !bombs.empty();
}

bool GameFlow::ExplodeRedBombs(Vec2i position) {
  if (mapPlayer && mapPlayer->dontValidate) return false;
  // Gathered in full before the first bomb goes off, so the blasts can't disturb the search.
  auto bombs = BombsAround(scene(), position, block::kRedBomb);
  for (GameObject* o : bombs)
    if (auto* b = o->GetComponent<Block>()) b->DeactivateObject();
  return !bombs.empty();
}

// Returns whether a tank or turret is in range, not whether the bomb went off: an enemy turret
// alone gives true and leaves the bomb as it was.
bool GameFlow::CheckBomb(Vec2i position, GameObject* bomb) {
  if (mapPlayer && mapPlayer->dontValidate) return false;
  std::vector<CircleCollider*> found;
  scene().physics().OverlapCircle(Center(position), kWideRadius, found);
  Block* b = bomb ? bomb->GetComponent<Block>() : nullptr;
  auto explode = [&] {
    if (b) b->DeactivateObject();
  };
  bool any = false;
  for (CircleCollider* c : found) {
    GameObject* o = c->gameObject();
    if (o->tag == "Tank") {
      any = true;
      if (auto* player = o->GetComponent<TankController>()) {
        // A bot gets its queued check run instead of setting the bomb off at once.
        if (player->isBot)
          player->ProcessQueuedCheck(false);
        else
          explode();
      } else if (auto* ai = o->GetComponent<TankAI>(); ai && !ai->isEnemy) {
        if (ai->isBot)
          ai->ProcessQueuedCheck();
        else
          explode();
      }
    } else if (o->tag == "Turret") {
      any = true;
      auto* t = o->GetComponent<TurretModuleSet>();
      if (t && !t->isEnemy) explode();
    }
  }
  return any;
}

bool GameFlow::ActivateBeacons(Vec2i position, bool enemy, bool diagonal, bool player) {
  std::vector<CircleCollider*> found;
  scene().physics().OverlapCircle(Center(position), diagonal ? kWideRadius : kNearRadius, found);
  bool switched = false;
  for (CircleCollider* c : found) {
    GameObject* o = c->gameObject();
    if (o->tag != "Beacon") continue;
    Beacon* b = o->GetComponent<Beacon>();
    if (!b) continue;
    // With `enemy` alone, enemy beacons should be on, friendly and neutral ones off. With `player`
    // alone, neutral and friendly ones should be on, enemy ones off.
    const bool on = (player && !b->enemy && !b->friendly) || (enemy ? b->enemy : b->friendly);
    // Only a beacon in the wrong state is switched, so repeating the call with nothing changed
    // plays no sound and returns false.
    if (on && b->deactivated) {
      b->Activate();
      PlaySound(kSoundBeaconOn);
      switched = true;
    } else if (!on && !b->deactivated) {
      b->Deactivate();
      PlaySound(kSoundBeaconOff);
      switched = true;
    }
  }
  return switched;
}

}  // namespace gb
