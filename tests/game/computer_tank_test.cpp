// Computer tanks and turrets: arrival checks (bombs, gates, beacons), held
// shots, the look-around, and the bookkeeping when they go and come back.

#include <gtest/gtest.h>

#include "combat_fixture.hpp"
#include "rules/beacon.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"

namespace gb::testing {
namespace {

bool Alive(GameObject* o) { return o && o->activeInHierarchy(); }

// Every computer tank runs its arrival check when the level starts.
TEST(ComputerTank, ArrivalChecksByKind) {
  struct Case {
    const char* name;
    int tankCode;
    Vec2i tankAt;
    int blockCode;  // at (5, 5)
    int becomes;    // block at (5, 5) once settled; -1: exploded (a crater)
  };
  const Case cases[] = {
      {"friendly tank, corner", tank::kFriendlyTank, {6, 6}, block::kRedBomb, -1},
      {"enemy tank, corner", tank::kEnemyTank, {6, 6}, block::kRedBomb, block::kRedBomb},
      {"friendly bot defuses", tank::kFriendlyBot, {5, 6}, block::kRedBomb, block::kYellowBomb},
      {"enemy bot arms", tank::kEnemyBot, {4, 4}, block::kYellowBomb, block::kRedBomb},
      {"friendly bot, yellow bomb", tank::kFriendlyBot, {5, 6}, block::kYellowBomb, block::kYellowBomb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = Blank(10, 10);
    Tank(m, 0, 0, tank::kPlayer);
    Put(m, 5, 5, c.blockCode);
    Tank(m, c.tankAt.x, c.tankAt.y, c.tankCode);
    CombatLevel l(m);
    l.Settle();
    if (c.becomes < 0) {
      EXPECT_EQ(l.ground(5, 5), ground::kWater);
      EXPECT_EQ(l.BlockAt(5, 5), 0);
    } else {
      EXPECT_EQ(l.BlockAt(5, 5), c.becomes);
    }
  }
}

TEST(ComputerTank, BotsOpenGatesAndNeverFire) {
  MapData m = Blank(10, 10);
  Tank(m, 4, 0, tank::kPlayer);
  Tank(m, 5, 5, tank::kEnemyBot);
  Wall(m, 6, 6, wall::kGate);
  Wall(m, 7, 7, wall::kGate);  // out of reach
  CombatLevel l(m);
  l.Play("RR");  // into the bot's line
  EXPECT_TRUE(Alive(l.player()->gameObject()));
  EXPECT_EQ(l.wall(6, 6), wall::kNone);
  EXPECT_EQ(l.wall(7, 7), wall::kGate);
}

TEST(ComputerTank, BeaconsByReachAndSide) {
  struct Case {
    const char* name;
    int tankCode;
    Vec2i tankAt;
    bool lit;  // the friendly beacon at (5, 5), off at start
  };
  const Case cases[] = {
      {"friendly bot at a corner", tank::kFriendlyBot, {6, 6}, true},
      {"friendly tank at a corner", tank::kFriendlyTank, {6, 6}, false},
      {"friendly tank beside", tank::kFriendlyTank, {6, 5}, true},
      {"enemy tank beside", tank::kEnemyTank, {6, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = Blank(10, 10);
    Tank(m, 0, 0, tank::kPlayer);
    Tank(m, 5, 5, tank::kBeaconOther);  // friendly
    Tank(m, c.tankAt.x, c.tankAt.y, c.tankCode);
    CombatLevel l(m);
    l.Settle();
    const Beacon* b = l.Tagged(5, 5, "Beacon")->GetComponent<Beacon>();
    EXPECT_EQ(!b->deactivated, c.lit);
    EXPECT_EQ(l.board().beacons, c.lit ? 0 : 1);
    EXPECT_EQ(l.Plays(14), c.lit ? 1 : 0);
  }
}

TEST(ComputerTank, PlayersOwnBeaconWinsAtOnceAndEnemyBeaconsAreSwitchedOff) {
  MapData m = Blank(10, 10);
  Tank(m, 1, 1, tank::kPlayer);
  Tank(m, 1, 3, tank::kPlayerBeacon);
  Tank(m, 3, 1, tank::kBeacon);  // enemy, lit
  CombatLevel l(m);
  l.Settle();
  EXPECT_EQ(l.board().beacons, 1);
  l.Play("U");  // next to the player's beacon
  EXPECT_EQ(l.board().victoryRequests, 1);
  EXPECT_EQ(l.board().beacons, 1) << "the player's beacon is not counted";

  MapData n = Blank(10, 10);
  Tank(n, 1, 1, tank::kPlayer);
  Tank(n, 3, 1, tank::kBeacon);
  CombatLevel k(n);
  k.Play("RR");
  EXPECT_EQ(k.board().beacons, 0);
  EXPECT_EQ(k.Plays(15), 1);
  EXPECT_GE(k.board().victoryRequests, 1);
}

TEST(ComputerTank, HeldShotKeepsTheFirstDirectionAndGoesOffTwoUpdatesLater) {
  MapData m = Blank(10, 10);
  Tank(m, 0, 0, tank::kPlayer);
  Tank(m, 5, 5, tank::kEnemyTank);
  CombatLevel l(m);
  l.Settle();
  TankAI* t = l.rules().enemyTanks.at(0);
  t->QueueShoot(dir::kDown);
  t->QueueShoot(dir::kRight);
  l.Step();
  EXPECT_TRUE(l.Segments().empty()) << "one update later it waits still";
  l.Step();
  ASSERT_FALSE(l.Segments().empty());
  for (const auto& s : l.Segments()) EXPECT_EQ(s.cell.x, 5) << "down, the first direction asked";
  EXPECT_FALSE(t->queuedShot);
}

TEST(ComputerTank, LooksAroundOnItsSecondUpdateThenEvery50To99Frames) {
  MapData m = Blank(10, 10);
  Tank(m, 0, 0, tank::kPlayer);
  Tank(m, 5, 5, tank::kEnemyTank);
  CombatLevel l(m);
  l.Step();  // the tank starts and has its first update
  TankAI* t = l.rules().enemyTanks.at(0);
  std::vector<int> turns;
  for (int frame = 1; frame <= 600; ++frame) {
    l.Step();
    if (t->frameCounter == 0) turns.push_back(frame);
  }
  ASSERT_GE(turns.size(), 6u);
  EXPECT_EQ(turns[0], 1) << "its second update";
  for (std::size_t i = 1; i < turns.size(); ++i) {
    EXPECT_GE(turns[i] - turns[i - 1], 50);
    EXPECT_LE(turns[i] - turns[i - 1], 99);
  }
}

TEST(ComputerTank, GoingAndComingBackKeepsListsAndCounts) {
  MapData m = Blank(10, 10);
  Tank(m, 0, 0, tank::kPlayer);
  Tank(m, 5, 5, tank::kEnemyTank);
  Turret(m, 7, 7, tank::kEnemyTurret, {0, 0, 0, 0});
  CombatLevel l(m);
  l.Settle();
  GameObject* tankObject = l.Tagged(5, 5, "Tank");
  GameObject* turretObject = l.Tagged(7, 7, "Turret");
  EXPECT_EQ(l.board().enemies, 1);
  for (int round = 0; round < 2; ++round) {
    tankObject->SetActive(false);
    turretObject->SetActive(false);
    EXPECT_TRUE(l.rules().enemyTanks.empty());
    EXPECT_TRUE(l.rules().enemyTurrets.empty());
    EXPECT_EQ(l.board().enemies, 0);
    l.Step();
    tankObject->SetActive(true);
    turretObject->SetActive(true);
    EXPECT_EQ(l.rules().enemyTanks.size(), 1u);
    EXPECT_EQ(l.rules().enemyTurrets.size(), 1u);
    EXPECT_EQ(l.board().enemies, 1);
    EXPECT_TRUE(l.rules().queuedTankCheck);
    l.Step();
  }
}

}  // namespace
}  // namespace gb::testing
