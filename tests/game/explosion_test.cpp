// Bomb and ice explosions: terrain by ground, walls, what the blast takes,
// chains one ring per frame, freezing, and the lock-up of a bomb replaced
// while an explosion has it.

#include <gtest/gtest.h>

#include "combat_fixture.hpp"
#include "movement/block_mover.hpp"
#include "rules/turret_module_set.hpp"

namespace gb::testing {
namespace {

constexpr int kPillar = 7;  // immovable, indestructible

bool Alive(GameObject* o) { return o && o->activeInHierarchy(); }

// A red bomb at (5, 5) of a 10 x 10 board shot from below by the player at (5, 0).
MapData BombAt55(int bombCode = block::kRedBomb) {
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 0, tank::kPlayer);
  Put(m, 5, 5, bombCode);
  return m;
}

TEST(Explosion, CentreGroundBecomesCraterByKind) {
  struct Case {
    int ground, becomes;
  };
  const Case cases[] = {
      {ground::kDesert, ground::kWater},         {ground::kGrass, ground::kWater},
      {ground::kMetalFloor, ground::kMetalFloor}, {ground::kRock, ground::kRock},
      {ground::kDarkGround, ground::kLava},       {ground::kDesertTunnel, ground::kWater},
      {ground::kDarkRockTunnel, ground::kLava},   {ground::kConveyorUp, ground::kWater},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ground " + std::to_string(c.ground));
    MapData m = BombAt55();
    Ground(m, 5, 5, c.ground);
    Ground(m, 8, 8, c.ground);  // a second tunnel of the family, when it is one
    if (ground::IsConveyor(c.ground)) Wall(m, 5, 6, wall::kMetal);  // holds the bomb in place
    CombatLevel l(m);
    l.Fire();
    l.Settle();
    EXPECT_EQ(l.ground(5, 5), c.becomes);
    EXPECT_EQ(l.BlockAt(5, 5), 0);
    const auto& water = l.board().cells->waterMap;
    const auto& lava = l.board().cells->lavaMap;
    const Vec3i centre{5, 5, 0};
    // Redrawing an animated tile lists its cell once more; listed is what counts.
    EXPECT_EQ(std::count(water.begin(), water.end(), centre) > 0, c.becomes == ground::kWater);
    EXPECT_EQ(std::count(lava.begin(), lava.end(), centre) > 0, c.becomes == ground::kLava);
    if (ground::IsTunnel(c.ground)) {
      const auto& cells = c.ground == ground::kDesertTunnel ? l.board().cells->desertTunnels : l.board().cells->darkRockTunnels;
      EXPECT_EQ(cells, (std::vector<Vec3i>{{8, 8, 0}})) << "the crater is no tunnel any more";
    }
    if (ground::IsConveyor(c.ground)) {
      EXPECT_EQ(l.board().cells->turboUpMap, (std::vector<Vec3i>{{8, 8, 0}}));
    }
  }
}

TEST(Explosion, RingTerrainAndWalls) {
  MapData m = BombAt55();
  Ground(m, 4, 4, ground::kBridgeOverWater);
  Ground(m, 5, 4, ground::kBlueIce);  // the player's beam passes over it
  Ground(m, 6, 4, ground::kBlueCrackedIce);
  Ground(m, 4, 6, ground::kBridgeOverLava);
  Ground(m, 6, 6, ground::kDarkGround);
  Wall(m, 4, 5, wall::kMetal);
  Wall(m, 6, 5, wall::kReinforced);
  Wall(m, 5, 6, wall::kGate);
  Wall(m, 7, 5, wall::kMetal);  // out of reach
  CombatLevel l(m);
  l.Fire();
  l.Settle();
  EXPECT_EQ(l.ground(4, 4), ground::kWater);
  EXPECT_EQ(l.ground(5, 4), ground::kBlueCrackedIce);
  EXPECT_EQ(l.ground(6, 4), ground::kWater);
  EXPECT_EQ(l.ground(4, 6), ground::kLava);
  EXPECT_EQ(l.ground(6, 6), ground::kDarkGround) << "only a centre turns dark ground into lava";
  EXPECT_EQ(l.wall(4, 5), wall::kNone);
  EXPECT_EQ(l.wall(6, 5), wall::kDamagedReinforced);
  EXPECT_EQ(l.wall(5, 6), wall::kNone);
  EXPECT_EQ(l.wall(7, 5), wall::kMetal);
  EXPECT_TRUE(l.board().cells->bridgeLavaMap.empty());
}

TEST(Explosion, DamagedReinforcedMetalGoesAtTheSecondBlast) {
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 0, tank::kPlayer);
  Put(m, 5, 5, block::kRedBomb);
  Put(m, 5, 6, block::kRedBomb);
  Wall(m, 6, 6, wall::kReinforced);
  CombatLevel l(m);
  l.Fire();
  l.Settle();
  EXPECT_EQ(l.wall(6, 6), wall::kNone) << "the chain's second blast removes what the first damaged";
  EXPECT_EQ(l.BlockAt(5, 6), 0);
}

TEST(Explosion, BlastTakesEverythingOnTheNineCells) {
  MapData m = BombAt55();
  Put(m, 4, 4, kPillar);
  Put(m, 6, 6, 1);
  Tank(m, 4, 6, tank::kEnemyBot);
  Turret(m, 6, 4, tank::kEnemyTurret, {0, 2, 0, 0});
  Tank(m, 6, 5, tank::kBeacon);
  Put(m, 7, 7, kPillar);  // out of reach
  CombatLevel l(m);
  l.Fire();
  l.Settle();
  EXPECT_EQ(l.BlockAt(4, 4), 0);
  EXPECT_EQ(l.BlockAt(6, 6), 0);
  EXPECT_EQ(l.Tagged(4, 6, "Tank"), nullptr);
  EXPECT_EQ(l.Tagged(6, 5, "Beacon"), nullptr);
  EXPECT_EQ(l.BlockAt(6, 4), block::kEnemyTurretWreck);
  EXPECT_EQ(l.BlockAt(7, 7), kPillar);
  EXPECT_EQ(l.board().enemies, 0);
  EXPECT_EQ(l.board().beacons, 0) << "a lit enemy beacon destroyed counts as switched off";
}

// A red bomb's blast reaches an ice bomb on its left and a yellow bomb on its
// right. On the next frame the ice burst runs before the yellow bomb's blast:
// the crater between them freezes to blue ice, then cracks.
TEST(Explosion, ChainRunsOneRingPerFrameIceFirst) {
  MapData m = BlankMap(10, 10);
  Tank(m, 3, 0, tank::kPlayer);
  Put(m, 2, 5, block::kIceBomb);
  Put(m, 3, 5, block::kRedBomb);
  Put(m, 4, 5, block::kYellowBomb);
  CombatLevel l(m);
  l.Fire();
  bool lockedBetween = false;
  for (int i = 0; i < 4; ++i) {
    l.Step();
    if (l.board().queuedNewExplosion) lockedBetween |= l.board().inputLocked && !l.player()->AcceptsActions();
  }
  l.Settle();
  EXPECT_TRUE(lockedBetween);
  EXPECT_FALSE(l.board().queuedNewExplosion);
  EXPECT_EQ(l.ground(3, 5), ground::kBlueCrackedIce);
  EXPECT_EQ(l.ground(4, 5), ground::kWater) << "the yellow bomb's own crater";
  EXPECT_EQ(l.ground(2, 5), ground::kDesert) << "an ice burst on dry ground leaves its centre";
}

TEST(Explosion, IceBurstFreezesTanksAndTurretsKeepingWhatThawNeeds) {
  MapData m = BlankMap(10, 10);
  Ground(m, 5, 5, ground::kGrass);
  Tank(m, 5, 0, tank::kPlayer);
  Put(m, 5, 5, block::kIceBomb);
  Tank(m, 4, 5, tank::kEnemyBot);
  Tank(m, 6, 5, tank::kFriendlyBot);
  Turret(m, 5, 6, tank::kEnemyTurret, {0, 1, 0, 2});
  Ground(m, 6, 6, ground::kWater);
  Ground(m, 4, 6, ground::kWhiteCrackedIce);
  CombatLevel l(m);
  l.Fire();
  l.Settle();
  EXPECT_EQ(l.BlockAt(4, 5), block::kFrozenEnemyBot);
  EXPECT_EQ(l.BlockAt(6, 5), block::kFrozenFriendlyBot);
  EXPECT_EQ(l.BlockAt(5, 6), block::kFrozenEnemyTurret);
  EXPECT_EQ(l.Tagged(5, 6, "Turret"), nullptr);
  EXPECT_TRUE(l.rules().enemyTurrets.empty()) << "a frozen turret no longer fires";
  for (GameObject* o : l.ObjectsAt(5, 6))
    if (auto* mover = o->GetComponent<BlockMover>()) {
      EXPECT_EQ(mover->frozenTurretInfo, (Vec4{0, 1, 0, 2}));
      EXPECT_TRUE(o->GetChild(2)->activeSelf()) << "the right cannon shows";
      EXPECT_FALSE(o->GetChild(1)->activeSelf());
    }
  EXPECT_EQ(l.ground(6, 6), ground::kBlueIce);
  EXPECT_EQ(l.ground(4, 6), ground::kWhiteIce);
  // Frozen blocks are the board's children, so undo and the replay see them.
  bool frozenIsBoardChild = false;
  for (GameObject* o : l.board().gameObject()->children())
    if (const Block* b = o->GetComponent<Block>(); b && b->blockIndex == block::kFrozenEnemyBot) frozenIsBoardChild = true;
  EXPECT_TRUE(frozenIsBoardChild);
  EXPECT_EQ(l.board().enemies, 0);
}

TEST(Explosion, IceBombInWaterFreezesWaterAndNoTank) {
  MapData m = BlankMap(10, 10);
  Tank(m, 0, 0, tank::kPlayer);
  for (int x = 4; x <= 6; ++x) Ground(m, x, 5, ground::kWater);
  Put(m, 5, 5, block::kIceBomb);  // sinks at once
  Tank(m, 5, 4, tank::kEnemyBot);
  CombatLevel l(m);
  l.Settle();
  for (int x = 4; x <= 6; ++x) EXPECT_EQ(l.ground(x, 5), ground::kBlueIce) << x;
  EXPECT_TRUE(l.board().cells->waterMap.empty());
  EXPECT_NE(l.Tagged(5, 4, "Tank"), nullptr);
  EXPECT_EQ(l.BlockAt(5, 4), 0);
}

TEST(Explosion, FreezingThePlayersTankLosesTheLevel) {
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 4, tank::kPlayer);
  Put(m, 5, 5, block::kIceBomb);
  CombatLevel l(m);
  l.Fire();
  l.Settle();
  EXPECT_FALSE(Alive(l.player()->gameObject()));
  EXPECT_EQ(l.BlockAt(5, 4), block::kFrozenPlayerTank);
  EXPECT_EQ(l.board().defeatRequest, 0);
  for (GameObject* o : l.ObjectsAt(5, 4))
    if (auto* mover = o->GetComponent<BlockMover>()) {
      EXPECT_EQ(mover->frozenFacingDirection, dir::kUp);
    }
}

TEST(Explosion, BombsByCauseAndGround) {
  // A red bomb in lava leaves silently; a yellow bomb struck by a laser explodes.
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 0, tank::kPlayer);
  Ground(m, 2, 8, ground::kLava);
  Put(m, 2, 8, block::kRedBomb);
  Wall(m, 3, 8, wall::kMetal);
  Put(m, 5, 5, block::kYellowBomb);
  CombatLevel l(m);
  l.Fire();
  l.Settle();
  EXPECT_EQ(l.BlockAt(2, 8), 0);
  EXPECT_EQ(l.wall(3, 8), wall::kMetal);
  EXPECT_EQ(l.ground(5, 5), ground::kWater);
}

TEST(Explosion, BeaconsDestroyedByABlast) {
  // A friendly beacon lost: defeat. The player's beacon: defeat as well.
  for (int code : {tank::kBeaconOther, tank::kPlayerBeacon}) {
    MapData m = BombAt55();
    Tank(m, 6, 6, code);
    CombatLevel l(m);
    l.Fire();
    l.Settle();
    EXPECT_EQ(l.board().defeatRequest, 1) << code;
  }
}

}  // namespace
}  // namespace gb::testing
