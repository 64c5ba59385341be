/*
 * Carries out the two kinds of board explosion on the 3 by 3 cells around a point. Each first
 * counts itself on the board, then changes ground codes (the nuke also walls) together with the
 * cell lists that mirror them, destroys or freezes objects it finds, and sets the tiles last from
 * the final codes. A frozen object is deactivated and replaced by a block that takes over its
 * look. Map data, cell lists, tilemaps and game flow belong to the board and are shared, so a code
 * and its lists must change together. The effects listener may be absent.
 */
#include "board/board_explosions.hpp"

#include <algorithm>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {

constexpr float kCellRadius = 0.25f;
// Side neighbours lie 1 cell from the centre and diagonal ones about 1.41, so an object on a
// diagonal is caught only when its own circle reaches about 0.17 toward the blast.
constexpr float kBlastRadius = 1.25f;

template <class T>
bool Listed(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}
template <class T>
void RemoveEvery(std::vector<T>& v, const T& x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
// Keeps a cell from being listed twice when a blast hits ground that already has the target code,
// such as lava set to lava again.
void AddOnce(std::vector<Vec3i>& v, Vec3i c) {
  if (!Listed(v, c)) v.push_back(c);
}
template <class T>
void RemoveFrom(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace

void BoardExplosions::BatchStart() {
  // The flag is cleared only when no other explosion is counted, so a bomb queued by one still
  // running is not forgotten. Both explosions call this before they check for map data, so the
  // count goes up even when they return early.
  if (board_.currentExplosionsAmount == 0) board_.queuedNewExplosion = false;
  ++board_.currentExplosionsAmount;
}

void BoardExplosions::NukeExplosion(Vec3i coords) {
  BatchStart();
  MapPlayer& board = board_;
  MapData* mapdata = board.mapdata;
  if (!mapdata) return;

  for (int y = coords.y - 1; y <= coords.y + 1; ++y)
    for (int x = coords.x - 1; x <= coords.x + 1; ++x) {
      if (!mapdata->InBounds(x, y)) continue;
      const Vec3i cell{x, y, 0};
      const std::size_t i = static_cast<std::size_t>(mapdata->Index(x, y));
      int& g = mapdata->grounds[i];
      auto toLava = [&] {
        g = ground::kLava;
        AddOnce(board.cells.Edit().lavaMap, cell);
        RemoveEvery(board.cells.Edit().bridgeLavaMap, cell);
      };
      auto toWater = [&] {
        g = ground::kWater;
        AddOnce(board.cells.Edit().waterMap, cell);
      };
      // Metal floor and rock match an empty branch on purpose of order: without it they would
      // reach the final else and turn to water.
      if (x == coords.x && y == coords.y) {
        // The centre becomes a crater; its wall stays as it is.
        if (g == ground::kMetalFloor || g == ground::kRock) {
        } else if (g == ground::kLava || g == ground::kDarkGround || g == ground::kBridgeOverLava) {
          toLava();
        } else if (ground::IsTunnel(g)) {
          // The lists are looked up by the tunnel's code, so the cell must leave them before g is
          // overwritten.
          RemoveEvery(board.cells.Edit().TunnelCells(g), cell);
          RemoveEvery(board.cells.Edit().TunnelIndexes(g), static_cast<int>(i));
          if (g == ground::kDarkRockTunnel) {
            g = ground::kLava;
            AddOnce(board.cells.Edit().lavaMap, cell);
          } else {
            toWater();
          }
        } else {
          toWater();
          BoardCells& lists = board.cells.Edit();
          for (auto* list : {&lists.turboUpMap, &lists.turboRightMap, &lists.turboDownMap, &lists.turboLeftMap, &lists.bridgeWaterMap})
            RemoveEvery(*list, cell);
        }
        continue;
      }
      // At most one branch applies, so ice weakens one step per blast: blue ice only cracks, and a
      // second blast turns the cracked ice to water. Ground not named here is left as it is.
      if (g == ground::kLava || g == ground::kBridgeOverLava) {
        toLava();
      } else if (g == ground::kBlueIce) {
        g = ground::kBlueCrackedIce;
      } else if (g == ground::kBlueCrackedIce || g == ground::kBridgeOverWater) {
        toWater();
        RemoveEvery(board.cells.Edit().bridgeWaterMap, cell);
      }
      int& w = mapdata->walls[i];
      if (w != wall::kNone) {
        // Told before the code is cleared, because it passes the wall's old code and the tile
        // still shown; the tilemaps are not touched until the end. A reinforced wall is not
        // reported, as it only becomes damaged here and falls to the next blast.
        if (board.effects && w != wall::kReinforced)
          board.effects->WallBroken({x, y}, w, board.tilemaps[1] ? board.tilemaps[1]->GetTile({x, y}) : 0);
        w = w == wall::kReinforced ? wall::kDamagedReinforced : wall::kNone;
        BoardCells& lists = board.cells.Edit();
        for (auto* list : {&lists.animatedMetalMap, &lists.animatedMetalMap2, &lists.animatedRustyMap, &lists.animatedRustyMap2})
          RemoveEvery(*list, cell);
      }
    }

  if (board.effects) board.effects->Blast({coords.x, coords.y}, false);
  std::vector<CircleCollider*> found;
  board.scene().physics().OverlapCircle({static_cast<float>(coords.x), static_cast<float>(coords.y)}, kBlastRadius, found);
  // What the blast destroys, told once even when two blasts reach it.
  auto destroyed = [&](const GameObject* o, const BoardObject* part, Impact what, int code) {
    // cr_running has to be read before DeactivateObject is called on the part, so the branches
    // below report first and deactivate second.
    if (board.effects && part && !part->cr_running) board.effects->Destroyed(RoundToCell(o->position()), what, code);
  };
  for (CircleCollider* c : found) {
    GameObject* o = c->gameObject();
    if (o->tag == "Tank") {
      if (auto* ai = o->GetComponent<TankAI>()) {
        if (board.gameFlow) RemoveFrom(ai->isEnemy ? board.gameFlow->enemyTanks : board.gameFlow->friendlyTanks, ai);
        destroyed(o, ai, Impact::Tank, 0);
        ai->DeactivateObject();
      } else if (auto* player = o->GetComponent<TankController>()) {
        destroyed(o, player, Impact::Tank, 0);
        player->DeactivateObject();
      }
    } else if (o->tag == "Block") {
      if (auto* b = o->GetComponent<Block>()) {
        if (block::IsBomb(b->blockIndex)) {
          b->destroyedByExplosion = true;
          board.queuedNewExplosion = true;
        }
        // A bomb caught here shows its own blast next.
        if (!block::IsBomb(b->blockIndex)) destroyed(o, b, Impact::Block, b->blockIndex);
        b->DeactivateObject();
      }
    } else if (o->tag == "Beacon") {
      if (auto* b = o->GetComponent<Beacon>()) {
        destroyed(o, b, Impact::Beacon, 0);
        b->DeactivateObject();
      }
    } else if (o->tag == "Turret") {
      auto* t = o->GetComponent<TurretModuleSet>();
      destroyed(o, t, Impact::Turret, 0);
      DestroyTurret(t);
    }
  }

  // A second pass, made when the codes in the square have their final values, so no tile is chosen
  // from a state in the middle of the blast.
  for (int y = coords.y - 1; y <= coords.y + 1; ++y)
    for (int x = coords.x - 1; x <= coords.x + 1; ++x) {
      if (!mapdata->InBounds(x, y)) continue;
      const std::size_t i = static_cast<std::size_t>(mapdata->Index(x, y));
      if (board.tilemaps[0]) board.tilemaps[0]->SetTile({x, y}, board.GetGroundTile(mapdata->grounds[i], x, y));
      if (board.tilemaps[1]) board.tilemaps[1]->SetTile({x, y}, board.GetWallTile(mapdata->walls[i], x, y));
    }
}

void BoardExplosions::IceExplosion(Vec3i coords, bool underWater) {
  BatchStart();
  MapPlayer& board = board_;
  MapData* mapdata = board.mapdata;
  if (!mapdata) return;
  const bool centreOnMap = mapdata->InBounds(coords.x, coords.y);
  // Decided before the loop, since the loop can turn the centre's water into ice. The InBounds
  // test stands first so that the index is not used for a centre off the map.
  const bool drowned =
      underWater ||
      (centreOnMap && mapdata->grounds[static_cast<std::size_t>(mapdata->Index(coords.x, coords.y))] == ground::kWater);
  if (board.effects) board.effects->Blast({coords.x, coords.y}, true);

  std::vector<CircleCollider*> found;
  for (int y = coords.y - 1; y <= coords.y + 1; ++y)
    for (int x = coords.x - 1; x <= coords.x + 1; ++x) {
      if (!mapdata->InBounds(x, y)) continue;
      const Vec3i cell{x, y, 0};
      int& g = mapdata->grounds[static_cast<std::size_t>(mapdata->Index(x, y))];
      if (x == coords.x && y == coords.y) {
        if (drowned) {
          g = ground::kBlueIce;
          RemoveEvery(board.cells.Edit().waterMap, cell);
        }
        // The centre ends here: nothing standing on it is frozen, and unless the blast is drowned
        // its ground does not change either.
        continue;
      }
      if (g == ground::kWater || g == ground::kBlueCrackedIce) {
        g = ground::kBlueIce;
        RemoveEvery(board.cells.Edit().waterMap, cell);
      } else if (g == ground::kWhiteCrackedIce) {
        g = ground::kWhiteIce;
      }
      // A drowned blast freezes water and mends cracked ice but leaves tanks and turrets alone.
      if (drowned) continue;
      board.scene().physics().OverlapCircle({static_cast<float>(x), static_cast<float>(y)}, kCellRadius, found);
      if (found.empty()) continue;
      // Only the first object found near the cell's centre is handled, even if several share the
      // cell.
      GameObject* o = found.front()->gameObject();
      if (o->tag == "Tank") {
        if (auto* player = o->GetComponent<TankController>())
          FreezePlayerTank(player);
        else if (auto* ai = o->GetComponent<TankAI>())
          FreezeTank(ai);
      } else if (o->tag == "Turret") {
        FreezeTurret(o->GetComponent<TurretModuleSet>());
      }
    }

  for (int y = coords.y - 1; y <= coords.y + 1; ++y)
    for (int x = coords.x - 1; x <= coords.x + 1; ++x)
      if (mapdata->InBounds(x, y) && board.tilemaps[0])
        board.tilemaps[0]->SetTile({x, y}, board.GetGroundTile(mapdata->grounds[static_cast<std::size_t>(mapdata->Index(x, y))], x, y));
}

void BoardExplosions::DestroyTurret(TurretModuleSet* turret) {
  if (board_.gameFlow) board_.gameFlow->DestroyTurret(turret);
}

namespace {

// A frozen block in place of `object`, as a child of the board, or null when
// the template is missing.
GameObject* FrozenBlock(MapPlayer& board, const GameObject* object, int code) {
  // The range test comes before the indexing it guards. Callers must expect null, and they have
  // already deactivated the original by then, so in that case no block takes its place.
  if (!GB_CHECK(code >= 0 && static_cast<std::size_t>(code) < board.blockTemplates.size() &&
                    board.blockTemplates[static_cast<std::size_t>(code)],
                "every frozen block has its block template"))
    return nullptr;
  GameObject* tmpl = board.blockTemplates[static_cast<std::size_t>(code)];
  return board.gameObject()->scene()->Instantiate(tmpl, object->position(), 0, board.gameObject());
}

}  // namespace

// An object whose deactivation is already under way has been dealt with in
// this frame: a second explosion reaching it leaves no second block behind.
void BoardExplosions::FreezeTurret(TurretModuleSet* turret) {
  if (!turret || turret->cr_running) return;
  // The turret's flags, armour and modules are read after this call, so DeactivateObject must
  // leave them intact.
  turret->DeactivateObject();
  int code = block::kFrozenNeutralTurret;
  if (turret->isEnemy) {
    if (board_.gameFlow) RemoveFrom(board_.gameFlow->enemyTurrets, turret);
    code = block::kFrozenEnemyTurret;
  } else if (turret->isFriendly) {
    if (board_.gameFlow) RemoveFrom(board_.gameFlow->friendlyTurrets, turret);
    code = block::kFrozenFriendlyTurret;
  }
  GameObject* frozen = FrozenBlock(board_, turret->gameObject(), code);
  if (!frozen) return;
  if (auto* b = frozen->GetComponent<Block>()) b->SetTurretArmorSprite(turret->armorIndex, true, turret->modulesInfo);
  if (auto* m = frozen->GetComponent<BlockMover>()) m->frozenTurretInfo = turret->modulesInfo;
}

void BoardExplosions::FreezePlayerTank(TankController* tank) {
  if (!tank || tank->cr_running) return;
  tank->DeactivateObject();
  const auto* anim = tank->gameObject()->GetComponent<TankAnimation>();
  // Without an animation component the facing falls back to 0. The same value goes to the block's
  // picture and to its mover, so the two agree.
  const int facing = anim ? anim->facingRotation : 0;
  GameObject* frozen = FrozenBlock(board_, tank->gameObject(), tank->isBot ? block::kFrozenPlayerBot : block::kFrozenPlayerTank);
  if (!frozen) return;
  if (auto* b = frozen->GetComponent<Block>()) b->SetFrozenTankRotation(facing, tank->isBot);
  if (auto* m = frozen->GetComponent<BlockMover>()) m->frozenFacingDirection = facing;
}

void BoardExplosions::FreezeTank(TankAI* tank) {
  if (!tank || tank->cr_running) return;
  tank->DeactivateObject();
  int code;
  if (tank->isEnemy) {
    code = tank->isBot ? block::kFrozenEnemyBot : block::kFrozenEnemyTank;
    // Only tanks that are not bots are taken off the game flow's list here, and the same holds for
    // the friendly side below.
    if (!tank->isBot && board_.gameFlow) RemoveFrom(board_.gameFlow->enemyTanks, tank);
  } else {
    code = tank->isBot ? block::kFrozenFriendlyBot : block::kFrozenFriendlyTank;
    if (!tank->isBot && board_.gameFlow) RemoveFrom(board_.gameFlow->friendlyTanks, tank);
  }
  const auto* anim = tank->gameObject()->GetComponent<TankAnimation>();
  const int facing = anim ? anim->facingRotation : 0;
  GameObject* frozen = FrozenBlock(board_, tank->gameObject(), code);
  if (!frozen) return;
  if (auto* b = frozen->GetComponent<Block>()) b->SetFrozenTankRotation(facing, tank->isBot);
  if (auto* m = frozen->GetComponent<BlockMover>()) m->frozenFacingDirection = facing;
}

}  // namespace gb
