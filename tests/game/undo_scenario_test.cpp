// Undo and redo on the real level-player screen: what comes back after
// pushes, shots, explosions, thawing and beacons, the counts shown, and the
// reactions held back until the next action.

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "level_fixture.hpp"
#include "movement/block_mover.hpp"

using namespace gb;
using namespace gbtest;

namespace {

MapData Open(int sx = 10, int sy = 10) {
  MapData m = NewMap(sx, sy);
  At(m).tank(1, 1) = tank::kPlayer;
  return m;
}

}  // namespace

TEST(UndoScenario, ThreeMovesUndoUndoRedoRedo) {
  Level level(Open());
  const BoardPicture start = level.Picture();
  level.Play("UUU");
  ASSERT_EQ(level.tank().gameObject()->position().y, 4);
  EXPECT_EQ(level.UndoText(), "x3");
  EXPECT_EQ(level.RedoText(), "x0");

  level.Play("Z");
  EXPECT_EQ(level.tank().gameObject()->position().y, 3);
  EXPECT_EQ(level.board().moves, 2);
  EXPECT_EQ(level.UndoText(), "x2");
  EXPECT_EQ(level.RedoText(), "x0");
  level.Play("Z");
  EXPECT_EQ(level.tank().gameObject()->position().y, 2);
  EXPECT_EQ(level.UndoText(), "x1");
  EXPECT_EQ(level.RedoText(), "x1");
  level.Play("Y");
  EXPECT_EQ(level.tank().gameObject()->position().y, 3);
  EXPECT_EQ(level.UndoText(), "x2");
  EXPECT_EQ(level.RedoText(), "x0");
  level.Play("Y");  // nothing left to redo
  EXPECT_EQ(level.tank().gameObject()->position().y, 3);
  EXPECT_EQ(level.UndoText(), "x2");

  level.Play("ZZZZ");  // past the start: clamped
  EXPECT_EQ(level.Picture(), start);
  EXPECT_EQ(level.UndoText(), "x0");
  EXPECT_EQ(level.RedoText(), "x2");
}

TEST(UndoScenario, UndoBeforeAnyActionChangesNothing) {
  Level level(Open());
  const BoardPicture start = level.Picture();
  level.Play("ZY");
  EXPECT_EQ(level.Picture(), start);
  EXPECT_EQ(level.UndoText(), "x0");
  EXPECT_EQ(level.RedoText(), "x0");
  EXPECT_TRUE(level.board().dontValidate);  // still set by the requests
}
