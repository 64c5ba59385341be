#include <gtest/gtest.h>

#include "level_fixture.hpp"

namespace gb::testing {
namespace {

TEST(Replay, WalksAndPushesOnOpenGround) {
  MapData m = MakeMap({.blocks = {"..........", "..1......."}, .tanks = {"..........", "1........."}});
  m.infinitegas = false;
  m.startinggas = 5;
  ReplayResult r = RunReplay(m, "RRR");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outcome, "playing");
  // R turns (the tank starts facing up), R moves, R pushes the crate.
  EXPECT_EQ(r.player.x, 2);
  EXPECT_EQ(r.player.facing, 2);
  EXPECT_EQ(r.moves, 2);
  EXPECT_EQ(r.gas, 3);
  ASSERT_EQ(r.objects.size(), 2u);
  // Child order is cell order: the tank's cell (0, 0) comes first.
  EXPECT_EQ(r.objects[0].tag, "Tank");
  EXPECT_EQ(r.objects[0].code, 1);
  EXPECT_EQ(r.objects[1].tag, "Block");
  EXPECT_EQ(r.objects[1].code, 1);
  EXPECT_EQ(r.objects[1].x, 3);
}

}  // namespace
}  // namespace gb::testing

namespace gb::testing {
namespace {

TEST(Replay, ConveyorHoldingABlockAgainstAWallStillSettles) {
  MapData m = MakeMap({.grounds = {"iii...", "......"}, .walls = {"...1..", "......"},
                       .blocks = {"1.....", "......"}, .tanks = {"......", "1....."}});
  ReplayResult r = RunReplay(m, "R.R");
  ASSERT_EQ(r.error, "");
  EXPECT_LT(r.frames, 40);
  EXPECT_EQ(r.player.x, 1);
  EXPECT_EQ(r.objects[1].x, 2) << "the crate rode to the wall and stays there";
  ReplayResult again = RunReplay(m, "R.R");
  EXPECT_EQ(again.frames, r.frames) << "the same input gives the same output";
  EXPECT_EQ(again.grounds, r.grounds);
}

TEST(Replay, ErrorsAreReportedNotPlayed) {
  MapData m = MakeMap({.tanks = {"1....."}});
  EXPECT_EQ(RunReplay(m, "RX").error, "unknown action letter 'X'");
  EXPECT_EQ(RunReplay("/nonexistent/map.gsv", "R").error, "cannot open /nonexistent/map.gsv");
}

}  // namespace
}  // namespace gb::testing
