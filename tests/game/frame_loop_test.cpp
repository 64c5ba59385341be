/*
 * Drives a headless level one update at a time and checks what has changed after each step. Board
 * changes are requested first and applied by a later update, so the tests compare the map codes
 * and the drawn tiles before and after Step. The animation tests count updates against the tile
 * periods, while the pause test sends keys through the host. Settle comes first in most tests, so
 * that loading is over before anything is asked for.
 */
#include <gtest/gtest.h>

#include "level_fixture.hpp"

namespace gb::testing {
namespace {

TEST(FrameLoop, QueuedWallsAndMirrorsChangeOnTheNextUpdate) {
  // Map digits run on into letters, a = 10, so k is code 20, the mirror at x = 4.
  Level level(MakeMap({.walls = {"..9.k9"}, .tanks = {"1....."}}));
  level.Settle();
  MapPlayer& b = level.board();
  b.BreakWall({2, 0, 0});
  b.BreakWall({5, 0, 0});
  b.QueueMirrorRotation({4, 0, 0}, 4, 21);
  EXPECT_TRUE(b.inputLocked);
  EXPECT_EQ(level.map().walls[4], 20) << "the mirror keeps its code until the next update";
  EXPECT_NE(b.tilemaps[1]->GetTile({2, 0}), 0);
  level.Step();
  EXPECT_EQ(level.map().walls[2], 0);
  EXPECT_EQ(level.map().walls[5], 0);
  EXPECT_EQ(b.tilemaps[1]->GetTile({2, 0}), 0);
  EXPECT_EQ(level.map().walls[4], 21);
  // Tile and code move together: code 21 shows picture 21 - 20 = 1.
  EXPECT_EQ(b.tilemaps[1]->GetTile({4, 0}), b.tiles->rotatingMirrors[1]);
  EXPECT_FALSE(b.queuedAction);
  EXPECT_FALSE(b.inputLocked);
}

TEST(FrameLoop, GatesOpenAroundABotAndBombsListedTwiceStay) {
  // Rows are listed from the top, so the gate m (22) in the middle row is at (1, 1), diagonal to
  // the bot at (0, 0), and the one in the first row is at (0, 2).
  Level level(MakeMap({.walls = {"m.....", ".m....", "......"}, .blocks = {"......", "......", ".a...."},
                       .tanks = {"......", "......", "b....."}}));
  level.Settle();
  MapPlayer& b = level.board();
  EXPECT_TRUE(b.OpenGate({0, 0, 0})) << "cells off the map are skipped, its own cell counts";
  GameObject* bomb = level.At(1, 0);
  b.QueueBombDefuse(bomb);
  // One bomb in both queues cancels out, yet both lists are still emptied, so the single request
  // further down starts afresh.
  b.QueueBombActivation(bomb);
  level.Step();
  EXPECT_EQ(level.map().walls[level.map().Index(1, 1)], 0);
  EXPECT_EQ(level.map().walls[level.map().Index(0, 2)], 22) << "two cells away: stays";
  EXPECT_TRUE(bomb->activeSelf()) << "neither defused nor armed";
  EXPECT_TRUE(b.queuedBombDefuse.empty());
  EXPECT_TRUE(b.queuedBombActivation.empty());
  b.QueueBombDefuse(bomb);
  level.Step(2);
  EXPECT_FALSE(bomb->activeSelf());
  GameObject* yellow = level.At(1, 0);
  ASSERT_NE(yellow, nullptr);
  EXPECT_EQ(yellow->GetComponent<Block>()->blockIndex, 5);
}

TEST(FrameLoop, AnimationsStepByTheirPeriodsAndWrap) {
  Level level(MakeMap({.grounds = {"12i..."}, .tanks = {".....1"}}));
  level.Step();
  MapPlayer& b = level.board();
  // Metal variant 7 animates as kind 8 (frames 1 to 4, period 4).
  b.tilemaps[1]->SetTile({3, 0}, b.tiles->metal[7]);
  // The tile was set by hand, so its cell has to be listed by hand too.
  b.cells.Edit().animatedMetalMap.push_back({3, 0, 0});
  std::vector<TileId> water, metal;
  // 60 updates at 5 per water frame give about 12 changes, enough to pass frame 9 and see the wrap
  // to 0.
  for (int f = 0; f < 60; ++f) {
    level.Step();
    water.push_back(b.tilemaps[0]->GetTile({0, 0}));
    metal.push_back(b.tilemaps[1]->GetTile({3, 0}));
  }
  // Water: a new frame every 5 updates, 0..9 then back to 0.
  auto waterFrame = [&](TileId t) { return std::find(b.tiles->groundWater.begin(), b.tiles->groundWater.end(), t) - b.tiles->groundWater.begin(); };
  std::vector<long> seen;
  for (TileId t : water)
    if (seen.empty() || seen.back() != waterFrame(t)) seen.push_back(waterFrame(t));
  ASSERT_GE(seen.size(), 11u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 10);
  auto metalFrame = [&](TileId t) {
    return std::find(b.tiles->metalAnimated.begin(), b.tiles->metalAnimated.end(), t) - b.tiles->metalAnimated.begin();
  };
  std::vector<long> steps;
  // The first four samples, one metal period, are skipped because the hand-set starting tile may
  // still be showing.
  for (std::size_t i = 4; i < metal.size(); ++i) {
    EXPECT_NE(metalFrame(metal[i]), 0) << "frame 0 is never shown again";
    if (steps.empty() || steps.back() != metalFrame(metal[i])) steps.push_back(metalFrame(metal[i]));
  }
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], steps[i - 1] == 4 ? 1 : steps[i - 1] + 1);
  EXPECT_EQ(b.kAnimationPeriod[2], 7);
}

TEST(FrameLoop, BridgeLeavesTheWaterListAndKeepsTheShores) {
  Level level(MakeMap({.grounds = {"..1..."}, .blocks = {".4...."}, .tanks = {"1....."}}));
  level.Settle();
  const TileId shore = level.board().tilemaps[0]->GetTile({3, 0});
  level.Act(2);
  level.Act(2);
  EXPECT_EQ(level.Ground(2, 0), 8);
  // Twelve updates span two water periods of 5, so a cell still listed as water would have lost
  // its bridge picture by now.
  level.Step(12);
  EXPECT_EQ(level.board().tilemaps[0]->GetTile({2, 0}), level.board().tiles->blockBridge[0]);
  EXPECT_EQ(level.board().tilemaps[0]->GetTile({3, 0}), shore) << "neighbours are not redrawn";
}

TEST(FrameLoop, EscapeOpensAndClosesThePauseMenu) {
  Level level(MakeMap({.tanks = {"1....."}}));
  level.Settle();
  MapPlayer& b = level.board();
  level.host().PressKey(Key::Escape);
  EXPECT_TRUE(b.paused);
  EXPECT_TRUE(level.panel().menuPanels[0]->activeSelf());
  EXPECT_FALSE(level.tank().AcceptsActions());
  level.host().PressKey(Key::Escape);
  EXPECT_FALSE(b.paused);
  EXPECT_FALSE(level.panel().menuPanels[0]->activeSelf());
  // The won state is set by hand on both the board and the panel, without playing to a victory.
  b.panel.endPanel = EndPanel::Victory;
  level.panel().ShowEndPanel({.panel = EndPanel::Victory, .defeatReason = -1, .name = {}, .moves = 0, .shots = 0});
  level.host().PressKey(Key::Escape);
  level.Step();
  EXPECT_EQ(level.host().engine().screenNumber(), 0) << "with an end panel showing Escape leaves the level";
}

}  // namespace
}  // namespace gb::testing
