#include <gtest/gtest.h>

#include <limits>

#include "level_fixture.hpp"
#include "movement/explosion_effect.hpp"
#include "movement/laser_animation.hpp"
#include "engine/sprite_renderer.hpp"

namespace gb::testing {
namespace {

MapData Row(std::string blocks, std::string walls = "......") {
  MapData m = MakeMap({.walls = {walls}, .blocks = {blocks}, .tanks = {"1....."}});
  m.infinitegas = false;
  m.infiniteenergy = false;
  m.startinggas = 2;
  m.startingenergy = 0;
  return m;
}

TEST(PlayerTank, FuelTurningAndSnapshots) {
  Level level(Row("...7.."));
  level.Settle();
  TankController& t = level.tank();
  MapPlayer& b = level.board();
  level.Act(2);  // turning is free
  EXPECT_EQ(t.facing(), 2);
  EXPECT_EQ(b.undo.newMoveRequests, 0);
  EXPECT_EQ(t.gas, 2);
  level.Act(2);
  level.Act(2);  // (2, 0): next to the anchored pillar
  EXPECT_EQ(t.gas, 0);
  EXPECT_EQ(b.moves, 2);
  EXPECT_EQ(level.panel().gasAmount->text, "Gas: 0");
  EXPECT_EQ(level.panel().currentRecord->text, "2 / 0");
  level.Act(2);  // out of gas: nothing at all
  EXPECT_EQ(b.undo.newMoveRequests, 2);
  level.Act(1);  // turning still works
  EXPECT_EQ(t.facing(), 1);
  level.Act(4);  // out of energy: a snapshot and nothing else
  EXPECT_EQ(b.undo.newMoveRequests, 3);
  EXPECT_EQ(b.shots, 0);
}

TEST(PlayerTank, FuelAndEnergyBelowZeroAreNoneNeverUnlimited) {
  // A file's numbers below 0 read as 0; the count on the board, whatever it
  // holds, is spent down to 0 and no further.
  Level level(Row("......"));
  level.Settle();
  TankController& t = level.tank();
  t.gas = std::numeric_limits<int>::min();
  t.energy = -1;
  level.Act(2);
  level.Act(2);
  EXPECT_EQ(level.board().moves, 0);
  EXPECT_EQ(t.gas, std::numeric_limits<int>::min());
  level.Act(4);
  EXPECT_EQ(level.board().shots, 0);
  EXPECT_EQ(t.energy, -1);
}

TEST(PlayerTank, RefusedPushCostsASnapshotButNoFuel) {
  Level level(Row(".7...."));
  level.Settle();
  level.Act(2);
  level.Act(2);
  EXPECT_EQ(level.board().undo.newMoveRequests, 1);
  EXPECT_EQ(level.tank().gas, 2);
  EXPECT_EQ(level.board().moves, 0);
  EXPECT_EQ(level.rules().sounds[8]->playCount(), 1);
  // A wall or the board's edge costs nothing, not even a snapshot.
  Level walled(Row("......", ".1...."));
  walled.Settle();
  walled.Act(2);
  walled.Act(2);
  walled.Act(3);
  walled.Act(3);
  EXPECT_EQ(walled.board().undo.newMoveRequests, 0);
  EXPECT_EQ(walled.tank().gas, 2);
}

TEST(PlayerTank, FireSpendsEnergyAndLocksInputUntilTheNextUpdate) {
  MapData m = Row("......");
  m.startingenergy = 1;
  m.maxenergy = 5;
  Level level(m);
  level.Settle();
  level.controls().InstantAction(4);
  level.Step();
  EXPECT_EQ(level.tank().energy, 0);
  EXPECT_EQ(level.board().shots, 1);
  EXPECT_EQ(level.panel().energyAmount->text, "Energy: 0/5");
  EXPECT_TRUE(level.rules().inputLocked);
  level.Step();
  EXPECT_FALSE(level.rules().inputLocked);
}

TEST(ControlButtons, HoldRepeatsOnRealTime) {
  // A long open row; the tank faces right after the first (turning) action.
  MapData m = MakeMap({.tanks = {"1......................."}});
  Level level(m);
  level.Settle();
  const int64_t start = level.host().clock().NowMicros();
  level.controls().StartMove(2);
  std::vector<double> at;
  int moves = -1;  // the first action only turns
  int turned = 0;
  while (level.host().clock().NowMicros() - start < 2'500'000) {
    level.Step();
    if (level.tank().facing() == 2 && turned == 0) {
      turned = 1;
      at.push_back((level.host().clock().NowMicros() - start) / 1e6);
      moves = level.board().moves;
    }
    if (level.board().moves != moves && turned) {
      moves = level.board().moves;
      at.push_back((level.host().clock().NowMicros() - start) / 1e6);
    }
  }
  level.controls().EndMove();
  const double expected[] = {0, 0.4, 0.8, 1.2, 1.6, 2.0, 2.2, 2.4};
  ASSERT_EQ(at.size(), std::size(expected));
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 0.034) << i;
  level.Step(60);
  EXPECT_EQ(level.board().moves, 7) << "released: no more repetitions";
}

TEST(ControlButtons, FireStopsTheRepetitionAndATapActsOnce) {
  MapData m = MakeMap({.tanks = {"1......................."}});
  Level level(m);
  level.Settle();
  level.controls().StartMove(1);  // already facing up: moves... into the edge, nothing
  level.controls().EndMove();
  level.Step(60);
  EXPECT_EQ(level.board().undo.newMoveRequests, 0);
  level.controls().StartMove(2);
  level.Step(30);  // 0.5 s: one repetition
  level.controls().InstantAction(4);
  level.Step(120);
  EXPECT_EQ(level.board().moves, 1);
  EXPECT_EQ(level.controls().activeButton, -1);
}

TEST(ControlButtons, KeyboardOnDesktopAndDevelopmentHosts) {
  HeadlessHost::Options o;
  o.developmentHost = true;
  Level level(MakeMap({.tanks = {"1....."}}), o);
  level.Settle();
  level.host().PressKey(Key::D);
  level.Settle();
  EXPECT_EQ(level.tank().facing(), 2);
  level.host().PressKey(Key::Right);
  level.Settle();
  EXPECT_EQ(level.board().moves, 1);
}

TEST(Animation, TankTurnsAndIdles) {
  Level level(MakeMap({.tanks = {"1....."}}));
  level.Settle();
  TankAnimation* a = level.tank().gameObject()->GetComponent<TankAnimation>();
  const int frame = a->spriteCounter;
  const SpriteId cannon = a->cannon->sprite;
  a->Turn(a->facingRotation);
  EXPECT_EQ(a->cannon->sprite, cannon) << "turning to the current facing changes nothing";
  a->FiringAnimation();
  EXPECT_EQ(a->cannon->sprite, a->sprites->cannonSpritesUp[6]);
  level.Step(19);
  EXPECT_EQ(a->cannon->sprite, a->sprites->cannonSpritesUp[6]) << "the firing frame stays 20 frames";
  level.Step();
  EXPECT_EQ(a->cannon->sprite, a->sprites->cannonSpritesUp[0]);
  (void)frame;
  // Without a cannon the facing still changes and nothing cycles.
  a->cannon = nullptr;
  a->Turn(0);
  EXPECT_EQ(a->facingRotation, 0);
  EXPECT_EQ(a->body->sprite, a->sprites->bodySprites[0]);
}

// Holds on to a live object so that its alive() can be read after it is destroyed.
std::shared_ptr<GameObject> Keep(Scene& scene, GameObject* o) {
  for (const auto& p : scene.objects())
    if (p.get() == o) return p;
  return nullptr;
}

TEST(Animation, LaserSegmentAndExplosionLifetimes) {
  Level level(MakeMap({.tanks = {"1....."}}));
  level.Settle();
  GameObject* laser = level.rules().lasers[1];
  laser->GetComponent<LaserAnimation>()->duration = 0;
  auto a = Keep(level.scene(), level.scene().Instantiate(laser, {2, 0, 0}, 0, nullptr));
  laser->GetComponent<LaserAnimation>()->duration = 35;
  laser->GetComponent<LaserAnimation>()->fadeEffect = false;
  auto b = Keep(level.scene(), level.scene().Instantiate(laser, {3, 0, 0}, 0, nullptr));
  int aFrames = 0, bFrames = 0;
  for (int i = 0; i < 200 && (a->alive() || b->alive()); ++i) {
    level.Step();
    aFrames += a->alive();
    bFrames += b->alive();
  }
  EXPECT_EQ(bFrames, 35) << "35 frames unchanged, then removed";
  EXPECT_GT(aFrames, 2);

  // The bomb's effect, at the component's default pace (the level's own
  // template is quicker: the level screen draws the blast in full).
  auto boom = Keep(level.scene(), level.scene().Instantiate(
                                         level.board().blockTemplates[5]->GetComponent<Block>()->explosionEffect, {1, 1, 0}, 0, nullptr));
  boom->GetComponent<ExplosionEffect>()->speed = ExplosionEffect{}.speed;
  int frames = 0;
  while (boom->alive() && frames < 500) {
    level.Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 102, 2) << "grows from 1 to past 2 at 0.01 a frame";
}

}  // namespace
}  // namespace gb::testing
