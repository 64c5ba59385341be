// Computer tanks and turrets: arrival checks (bombs, gates, beacons), held
// shots, the look-around, and the bookkeeping when they go and come back.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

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
    MapData m = BlankMap(10, 10);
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
  MapData m = BlankMap(10, 10);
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

// A computer tank's start-up check switches the beacons within its reach,
// whether the beacon comes before or after it in the board's scan (every
// beacon has started, and set itself off, before any tank looks).
TEST(ComputerTank, BeaconsByReachAndSide) {
  struct Case {
    const char* name;
    int tankCode;
    Vec2i offset;  // from the friendly beacon at (5, 5), off at start
    bool lit;
  };
  const Case cases[] = {
      {"friendly bot at a corner", tank::kFriendlyBot, {1, 1}, true},
      {"friendly tank at a corner", tank::kFriendlyTank, {1, 1}, false},
      {"friendly tank beside", tank::kFriendlyTank, {1, 0}, true},
      {"enemy tank beside", tank::kEnemyTank, {1, 0}, false},
  };
  for (const Case& c : cases)
    for (const int side : {1, -1}) {
      SCOPED_TRACE(::testing::Message() << c.name << (side > 0 ? ", after the beacon" : ", before the beacon"));
      MapData m = BlankMap(10, 10);
      Tank(m, 0, 0, tank::kPlayer);
      Tank(m, 5, 5, tank::kBeaconOther);  // friendly
      Tank(m, 5 + side * c.offset.x, 5 + side * c.offset.y, c.tankCode);
      CombatLevel l(m);
      l.Settle();
      const Beacon* b = l.Tagged(5, 5, "Beacon")->GetComponent<Beacon>();
      EXPECT_EQ(!b->deactivated, c.lit);
      EXPECT_EQ(l.board().beacons, c.lit ? 0 : 1);
      EXPECT_EQ(l.Plays(14), c.lit ? 1 : 0);
      // Without enemies, the lit beacon wins the level (an enemy tank counts).
      EXPECT_EQ(l.board().victoryRequests > 0, c.lit);
    }
}

TEST(ComputerTank, PlayersOwnBeaconWinsAtOnceAndEnemyBeaconsAreSwitchedOff) {
  MapData m = BlankMap(10, 10);
  Tank(m, 1, 1, tank::kPlayer);
  Tank(m, 1, 3, tank::kPlayerBeacon);
  Tank(m, 3, 1, tank::kBeacon);  // enemy, lit
  CombatLevel l(m);
  l.Settle();
  EXPECT_EQ(l.board().beacons, 1);
  l.Play("U");  // next to the player's beacon
  EXPECT_EQ(l.board().victoryRequests, 1);
  EXPECT_EQ(l.board().beacons, 1) << "the player's beacon is not counted";

  MapData n = BlankMap(10, 10);
  Tank(n, 1, 1, tank::kPlayer);
  Tank(n, 3, 1, tank::kBeacon);
  CombatLevel k(n);
  k.Play("RR");
  EXPECT_EQ(k.board().beacons, 0);
  EXPECT_EQ(k.Plays(15), 1);
  EXPECT_GE(k.board().victoryRequests, 1);
}

TEST(ComputerTank, HeldShotKeepsTheFirstDirectionAndGoesOffTwoUpdatesLater) {
  MapData m = BlankMap(10, 10);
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
  MapData m = BlankMap(10, 10);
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
  MapData m = BlankMap(10, 10);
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

// A solver snapshots the whole screen: a split shot that destroys an enemy
// turret and an enemy tank, undone by restoring, leaves lists and counts as
// they were and plays the same way again.
TEST(ComputerTank, RestoredScreenPlaysTheSameShotAgain) {
  MapData m = BlankMap(10, 10);
  Tank(m, 0, 3, tank::kPlayer);
  Put(m, 3, 3, 11);  // four-way splitter: beams up, down and right
  Turret(m, 7, 3, tank::kEnemyTurret, {0, 0, 0, 0});
  Tank(m, 3, 8, tank::kEnemyTank);
  Tank(m, 9, 0, tank::kEnemyBot);
  CombatLevel l(m);
  l.Act('R');
  l.Settle();
  std::optional<SceneSnapshot> before = l.scene().Save();
  ASSERT_TRUE(before.has_value());
  auto play = [&] {
    l.Fire();
    l.Settle();
    return std::tuple{l.rules().enemyTanks.size(), l.rules().enemyTurrets.size(), l.board().enemies,
                      l.BlockAt(7, 3)};
  };
  const auto first = play();
  EXPECT_EQ(first, std::tuple(0u, 0u, 1, block::kEnemyTurretWreck)) << "the enemy bot is left";
  l.scene().Restore(*before);
  EXPECT_EQ(l.rules().enemyTanks.size(), 1u);
  EXPECT_EQ(l.rules().enemyTurrets.size(), 1u);
  EXPECT_EQ(l.board().enemies, 2);
  EXPECT_TRUE(Alive(l.Tagged(3, 8, "Tank")));
  EXPECT_EQ(l.BlockAt(7, 3), 0) << "the wreck was made after the save";
  EXPECT_EQ(play(), first);
}

// The map editor's turret picture shows one armour piece, turned to the
// armoured sides: child 4 for three sides, 7 for one, 5 (adjacent) or 6
// (opposite) for two.
TEST(Turret, EditorPictureTurnsItsArmourPiece) {
  struct Case {
    Vec4 modules;
    std::size_t shown;
    float angle;
  };
  const Case cases[] = {{{2, 1, 2, 2}, 4, 0},   {{0, 2, 2, 2}, 4, 90}, {{2, 0, 0, 0}, 7, 270},
                        {{0, 0, 2, 0}, 7, 90},  {{2, 0, 2, 0}, 6, 90}, {{0, 2, 0, 2}, 6, 0},
                        {{0, 0, 2, 2}, 5, 90},  {{2, 2, 0, 0}, 5, 270}};
  for (const Case& c : cases) {
    HeadlessHost host;
    host.engine().RegisterScreen(9, [](Scene&) {});
    host.engine().OpenScreen(9);
    GameObject* o = host.scene().CreateObject("Editor turret");
    for (int i = 0; i < 8; ++i) host.scene().CreateObject("Piece " + std::to_string(i), o);
    auto* t = o->AddComponent<TurretModuleSet>();
    t->gameTurret = false;
    t->modulesInfo = c.modules;
    host.Step();
    for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(o->GetChild(i)->activeSelf(), i == c.shown) << i;
    EXPECT_EQ(o->GetChild(c.shown)->localRotation(), c.angle);
    for (std::size_t i = 0; i < 4; ++i) {
      const float m[4] = {c.modules.x, c.modules.y, c.modules.z, c.modules.w};
      EXPECT_EQ(o->GetChild(i)->activeSelf(), m[i] == 1) << "cannon " << i;
    }
  }
}

}  // namespace
}  // namespace gb::testing
