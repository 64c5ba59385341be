// The line-of-sight check: every shooter looks along the four grid lines and
// fires when the first object in a line is a target of the other side.

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_controller.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_cannon.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {

// The modulesInfo field and the child index must belong to the same side as the direction;
// otherwise the check would read one module and fire another side's cannon.
struct CannonSide {
  int direction;   // sight direction
  int child;       // cannon child index
  float Vec4::*slot;
};
// The order in which a turret's cannons are examined: down, up, right, left.
constexpr CannonSide kCannonOrder[4] = {
    {dir::kDown, 2, &Vec4::z}, {dir::kUp, 0, &Vec4::x}, {dir::kRight, 1, &Vec4::y}, {dir::kLeft, 3, &Vec4::w}};

bool TargetSliding(const GameObject* o) {
  const BlockMover* m = o ? o->GetComponent<BlockMover>() : nullptr;
  return m && m->sliding;
}

}  // namespace

void GameFlow::CheckTanks() {
  // Returning here leaves queuedTankCheck as it was, so a pending request is not lost while
  // validation is off.
  if (mapPlayer && mapPlayer->dontValidate) return;
  RecalculateLaserMap();
  // Cleared before the scan, because the loops below set it again when a target is still in sight
  // after a shot.
  queuedTankCheck = false;

  auto turrets = [&](std::vector<TurretModuleSet*>& list, bool firesAtEnemy) {
    // Reading the size afresh keeps the index valid if a shot disables an object and OnDisable
    // erases it from this list.
    for (std::size_t k = 0; k < list.size(); ++k) {
      turret = list[k];
      facingTank = turret->gameObject();
      const Vec2i p = RoundToCell(facingTank->position());
      for (const CannonSide& c : kCannonOrder) {
        if (turret->modulesInfo.*c.slot != module::kCannon) continue;
        // CheckSight has to run first: it fills in facingTank2 and facingTank2isEnemy for the
        // comparison. Unlike a tank, a turret goes on to its other cannons after a shot.
        if (!CheckSight(p, c.direction) || facingTank2isEnemy != firesAtEnemy) continue;
        GameObject* child = facingTank->GetChild(static_cast<std::size_t>(c.child));
        cannon = child ? child->GetComponent<TurretCannon>() : nullptr;
        if (!cannon) continue;
        if (TargetSliding(facingTank2)) {
          cannon->QueueFire();
        } else {
          cannon->Fire();
          if (CheckSight(p, c.direction)) queuedTankCheck = true;
        }
      }
    }
  };
  auto tanks = [&](std::vector<TankAI*>& list, bool firesAtEnemy) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      TankAI* t = list[k];
      facingTank = t->gameObject();
      if (TargetSliding(facingTank)) continue;
      const Vec2i p = RoundToCell(facingTank->position());
      for (int d = 0; d < 4; ++d) {
        if (!CheckSight(p, d) || facingTank2isEnemy != firesAtEnemy) continue;
        if (TargetSliding(facingTank2)) {
          t->QueueShoot(d);
        } else {
          t->ShootEnemy(d);
          if (CheckSight(p, d)) queuedTankCheck = true;
        }
        // One shot, fired or queued, ends this tank's turn, so the lowest direction number with a
        // target wins.
        break;
      }
    }
  };
  turrets(enemyTurrets, false);
  turrets(friendlyTurrets, true);
  tanks(enemyTanks, false);
  tanks(friendlyTanks, true);
  cannon = nullptr;
  turret = nullptr;
  facingTank = nullptr;
  facingTank2 = nullptr;
}

bool GameFlow::CheckSight(Vec2i startingPosition, int direction) {
  if (!mapdata) return false;
  if (direction < 0 || direction > 3) direction = dir::kLeft;
  const Vec2i d{dir::kDx[direction], dir::kDy[direction]};
  const bool vertical = d.x == 0;
  const int sx = mapdata->sizeX, sy = mapdata->sizeY;
  Vec2i p = startingPosition;
  for (int n = 1;; ++n) {
    p = p + d;
    if (p.x < 0 || p.x >= sx || p.y < 0 || p.y >= sy) return false;
    // Cells are stored row by row: on a board 10 wide, cell (3, 2) is 3 + 10 * 2 = 23.
    const std::size_t i = static_cast<std::size_t>(p.x + sx * p.y);
    if (i >= blockMap.size()) return false;
    // Terrain ends the line before objects are considered. A breakable cell blocks only when it is
    // not notched, and verticalMap and horizontalMap each matter for one axis of sight.
    if (blockMap[i] || (breakableMap[i] && !breakableNotchedMap[i]) || mapdata->walls[i] == wall::kSpecial ||
        (vertical && verticalMap[i]) || (!vertical && horizontalMap[i]) || mirrorMap[i])
      return false;
    if (HasBlock(p, true)) return HasTank(p, direction);
    if (n >= lenght) {
      log().Error("Loop is broken.");
      return false;
    }
  }
}

// Sets facingTank2 and facingTank2isEnemy only on success; after false they still hold an earlier
// target, so callers test the result first.
bool GameFlow::HasTank(Vec2i position, int direction) {
  GameObject* o = FirstObjectAt(position);
  if (!o) return false;
  if (o->tag == "Tank") {
    facingTank2 = o;
    if (o->GetComponent<TankController>()) {
      facingTank2isEnemy = false;
    } else {
      const TankAI* ai = o->GetComponent<TankAI>();
      facingTank2isEnemy = ai && ai->isEnemy;
    }
    return true;
  }
  if (o->tag == "Turret") {
    const TurretModuleSet* t = o->GetComponent<TurretModuleSet>();
    if (!t) return false;
    // The side that meets the shooter is opposite to the sight direction: looking down meets the
    // upper module, x. With modulesInfo (2, 1, 0, 0) the armour makes the turret no target from
    // above, but looking left meets y = 1 and succeeds.
    const float facing = direction == dir::kDown ? t->modulesInfo.x
                         : direction == dir::kUp ? t->modulesInfo.z
                         : direction == dir::kRight ? t->modulesInfo.w
                                                    : t->modulesInfo.y;
    if (facing == module::kArmor) return false;
    facingTank2 = o;
    facingTank2isEnemy = t->isEnemy;
    return true;
  }
  return false;
}

}  // namespace gb
