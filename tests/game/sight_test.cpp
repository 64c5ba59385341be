// The line-of-sight check: who fires, in what order, and what blocks a line.

#include <gtest/gtest.h>

#include "combat_fixture.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"

namespace gb::testing {
namespace {

bool Alive(GameObject* o) { return o && o->activeInHierarchy(); }

// Nothing fires before something on the board changes: the player, one cell
// to the left of where a test wants it, turns right and steps there.
void WalkIn(CombatLevel& l) { l.Play("RR"); }

TEST(Sight, WhatStandsBetweenDecides) {
  struct Case {
    const char* name;
    int wallCode, blockCode, tankCode;
    bool shot;
  };
  const Case cases[] = {
      {"open line", 0, 0, 0, true},
      {"beacon", 0, 0, tank::kBeacon, true},
      {"crate", 0, 1, 0, false},
      {"mirror", wall::kMetalMirror0, 0, 0, false},
      {"special wall", wall::kSpecial, 0, 0, false},
      {"notched, open up and down", wall::kNotchedHorizontal, 0, 0, true},
      {"notched, closed up and down", wall::kNotchedVertical, 0, 0, false},
      {"rusty", wall::kRusty, 0, 0, false},
      {"enemy bot in front", 0, 0, tank::kEnemyBot, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = BlankMap(10, 10);
    Tank(m, 5, 7, tank::kEnemyTank);
    Tank(m, 4, 1, tank::kPlayer);
    Wall(m, 5, 4, c.wallCode);
    Put(m, 5, 4, c.blockCode);
    Tank(m, 5, 4, c.tankCode);
    CombatLevel l(m);
    WalkIn(l);
    EXPECT_EQ(!Alive(l.player()->gameObject()), c.shot);
  }
}

TEST(Sight, SpecialWallStopsSightButNotTheLaser) {
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 7, tank::kEnemyTank);
  Tank(m, 5, 1, tank::kPlayer);
  Wall(m, 5, 4, wall::kSpecial);
  CombatLevel l(m);
  l.Fire();
  l.Settle();
  EXPECT_FALSE(Alive(l.Tagged(5, 7, "Tank")));
  EXPECT_TRUE(Alive(l.player()->gameObject()));
}

TEST(Sight, TankFiresOnceInTheFirstDirectionWithATarget) {
  // Player below and a friendly bot above: down is looked at first. Bots
  // never fire, and an enemy tank in the way is no target.
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 5, tank::kEnemyTank);
  Tank(m, 4, 1, tank::kPlayer);
  Tank(m, 5, 8, tank::kFriendlyBot);
  CombatLevel l(m);
  l.Act('R');
  l.Act('R');
  std::vector<CombatLevel::Segment> first;
  for (int i = 0; i < 5 && first.empty(); ++i) {
    l.Step();
    first = l.Segments();
  }
  ASSERT_FALSE(first.empty());
  for (const auto& s : first) EXPECT_LT(s.cell.y, 5) << "one shot per check, downward";
  l.Settle();
  l.Step(60);  // the board plays on behind the defeat panel
  EXPECT_FALSE(Alive(l.player()->gameObject()));
  // With the player gone, the next check finds the bot above.
  EXPECT_FALSE(Alive(l.Tagged(5, 8, "Tank")));

  MapData n = BlankMap(10, 10);
  Tank(n, 5, 5, tank::kEnemyTank);
  Tank(n, 5, 2, tank::kEnemyTank);
  Tank(n, 7, 5, tank::kPlayer);
  CombatLevel k(n);
  WalkIn(k);
  EXPECT_FALSE(Alive(k.player()->gameObject()));
  EXPECT_TRUE(Alive(k.Tagged(5, 2, "Tank")));
}

TEST(Sight, ShotTargetIsGoneAtTheNextCheckAndWhatStoodBehindIsSeen) {
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 6, tank::kEnemyTank);
  Tank(m, 4, 2, tank::kPlayer);
  Tank(m, 5, 0, tank::kFriendlyBot);
  CombatLevel l(m);
  WalkIn(l);
  l.Step(60);  // the board plays on behind the defeat panel
  EXPECT_FALSE(Alive(l.player()->gameObject()));
  EXPECT_FALSE(Alive(l.Tagged(5, 0, "Tank")));
}

TEST(Sight, TurretFiresEveryCannonWithATargetDownFirst) {
  MapData m = BlankMap(10, 10);
  Tank(m, 4, 1, tank::kPlayer);
  Turret(m, 5, 5, tank::kEnemyTurret, {1, 0, 1, 0});
  Tank(m, 5, 8, tank::kFriendlyBot);
  CombatLevel l(m);
  l.Act('R');
  l.Act('R');
  std::vector<Vec2i> first;
  for (int i = 0; i < 5 && first.empty(); ++i) {
    l.Step();
    for (const auto& s : l.Segments()) first.push_back(s.cell);
  }
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), (Vec2i{5, 4})) << "the down cannon's beam is traced first";
  l.Settle();
  EXPECT_FALSE(Alive(l.player()->gameObject()));
  EXPECT_FALSE(Alive(l.Tagged(5, 8, "Tank")));
}

TEST(Sight, ArmouredSideIsNoTargetBareSideIs) {
  for (bool armoured : {true, false}) {
    SCOPED_TRACE(armoured ? "armoured" : "bare");
    MapData m = BlankMap(10, 10);
    Tank(m, 8, 0, tank::kPlayer);
    Tank(m, 2, 5, tank::kEnemyTank);
    Turret(m, 5, 5, tank::kFriendlyTurret, {0, 0, 0, armoured ? 2 : 0});
    CombatLevel l(m);
    WalkIn(l);
    EXPECT_EQ(Alive(l.Tagged(5, 5, "Turret")), armoured);
    EXPECT_EQ(l.BlockAt(5, 5), armoured ? 0 : block::kFriendlyTurretWreck);
  }
}

// The player slides across ice through an enemy's line: the enemy holds its
// shot and fires two updates later, down the line the player has left.
TEST(Sight, ShotAtASlidingTargetIsQueuedAndMisses) {
  MapData m = BlankMap(10, 10);
  Tank(m, 1, 3, tank::kPlayer);
  for (int x = 2; x <= 8; ++x) Ground(m, x, 3, ground::kWhiteIce);
  Tank(m, 5, 7, tank::kEnemyTank);
  CombatLevel l(m);
  l.Act('R');
  l.Act('R');
  bool queued = false;
  for (int i = 0; i < 30; ++i) {
    l.Step();
    for (TankAI* t : l.rules().enemyTanks) queued |= t->queuedShot;
  }
  l.Settle();
  EXPECT_TRUE(queued);
  EXPECT_EQ(l.Plays(0), 1) << "the enemy fired";
  EXPECT_TRUE(Alive(l.player()->gameObject()));
  EXPECT_EQ(RoundToCell(l.player()->gameObject()->position()), (Vec2i{9, 3}));
}

TEST(Sight, NobodyFiresWhileAnUndoIsShown) {
  MapData m = BlankMap(10, 10);
  Tank(m, 5, 7, tank::kEnemyTank);
  Tank(m, 5, 1, tank::kPlayer);
  CombatLevel l(m);
  l.Settle();
  l.board().dontValidate = true;
  l.rules().queuedTankCheck = true;
  l.Step(10);
  EXPECT_TRUE(Alive(l.player()->gameObject()));
  EXPECT_TRUE(l.rules().queuedTankCheck) << "the request waits";
  l.board().dontValidate = false;
  l.Step(3);
  EXPECT_FALSE(Alive(l.player()->gameObject()));
}

}  // namespace
}  // namespace gb::testing
