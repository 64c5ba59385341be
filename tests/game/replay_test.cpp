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
