// The undo history's counting: positions, the "x" counts, the 50-snapshot
// limit and what a new action after some undos keeps.

#include <gtest/gtest.h>

#include "outcome/move_history.hpp"

using namespace gb;

namespace {

// A snapshot told apart by its move counter.
MapState Snap(int tag) {
  MapState s;
  s.smoves = tag;
  return s;
}

int Shown(const MapState* s) { return s ? s->smoves : -1; }

std::vector<int> Tags(const MoveHistory& h) {
  std::vector<int> out;
  for (const MapState& s : h.previousMoves) out.push_back(s.smoves);
  return out;
}

}  // namespace

TEST(MoveHistory, UndoAtTheStartChangesNothing) {
  MoveHistory h;
  EXPECT_EQ(h.Step(-1), nullptr);
  EXPECT_EQ(h.Step(1), nullptr);
  EXPECT_EQ(h.currentState, 0);
  EXPECT_EQ(h.UndoText(), "x0");
  EXPECT_EQ(h.RedoText(), "x0");
}

TEST(MoveHistory, ThreeMovesUndoUndoRedoRedo) {
  MoveHistory h;
  for (int i = 0; i < 3; ++i) h.Record(Snap(i));
  EXPECT_EQ(h.UndoText(), "x3");
  EXPECT_EQ(h.RedoText(), "x0");

  struct StepCase {
    int increment;
    int shows;  // snapshot restored, -1 for none
    const char* undo;
    const char* redo;
  };
  const StepCase steps[] = {
      {-1, 2, "x2", "x0"},  // the state before the third move
      {-1, 1, "x1", "x1"},
      {+1, 2, "x2", "x0"},
      {+1, -1, "x2", "x0"},  // nothing left to redo
      {-1, 1, "x1", "x1"},
      {-1, 0, "x0", "x2"},
      {-1, -1, "x0", "x2"},  // clamped at the start
      {+1, 1, "x1", "x1"},
  };
  for (const StepCase& c : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << (&c - steps));
    EXPECT_EQ(Shown(h.Step(c.increment)), c.shows);
    EXPECT_EQ(h.UndoText(), c.undo);
    EXPECT_EQ(h.RedoText(), c.redo);
  }
}

TEST(MoveHistory, ActionAfterUndosOverwritesAndCutsRedo) {
  MoveHistory h;
  for (int i = 0; i < 4; ++i) h.Record(Snap(i));
  h.Step(-1);
  h.Step(-1);  // shows snapshot 2, one redo left
  h.Record(Snap(20));
  EXPECT_EQ(Tags(h), (std::vector<int>{0, 1, 20, 3}));
  EXPECT_EQ(h.currentState, 3);
  EXPECT_EQ(h.UndoText(), "x3");
  EXPECT_EQ(h.RedoText(), "x0");
  EXPECT_EQ(h.Step(1), nullptr);  // the old future is gone
  EXPECT_EQ(Shown(h.Step(-1)), 20);
}

TEST(MoveHistory, FullHistoryDropsTheOldestOnlyAtTheEnd) {
  MoveHistory h;
  for (int i = 0; i < 55; ++i) h.Record(Snap(i));
  ASSERT_EQ(h.size(), MoveHistory::MAX_UNDOS);
  EXPECT_EQ(h.previousMoves.front().smoves, 5);
  EXPECT_EQ(h.UndoText(), "x50");

  // At most 50 steps back.
  int undone = 0;
  while (h.Step(-1)) ++undone;
  EXPECT_EQ(undone, 50);  // snapshots 49 down to 0
  EXPECT_EQ(h.currentState, 0);

  // Back to the end: a new action there drops the oldest.
  while (h.Step(1)) {
  }
  EXPECT_EQ(h.currentState, 49);

  // One undo short of the end, a full history keeps its oldest snapshot:
  // the new action takes the current position and nothing is stored twice.
  h.Record(Snap(100));
  EXPECT_EQ(h.size(), 50);
  EXPECT_EQ(h.previousMoves.front().smoves, 5);
  EXPECT_EQ(h.previousMoves.back().smoves, 100);
  EXPECT_EQ(h.currentState, 50);
  EXPECT_EQ(h.UndoText(), "x50");
  // Every undo step now shows a different board.
  std::vector<int> seen;
  while (const MapState* s = h.Step(-1)) seen.push_back(s->smoves);
  ASSERT_EQ(seen.size(), 50u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);

  // At the very end again, the oldest goes.
  while (h.Step(1)) {
  }
  h.Record(Snap(101));  // replaces index 49 (currentState was 49)
  h.Record(Snap(102));  // appended at the end of a full history
  EXPECT_EQ(h.size(), 50);
  EXPECT_EQ(h.previousMoves.front().smoves, 6);
  EXPECT_EQ(h.previousMoves.back().smoves, 102);
}

TEST(MoveHistory, UndosInAFullHistoryAfterManyUndosLoseNothing) {
  MoveHistory h;
  for (int i = 0; i < 50; ++i) h.Record(Snap(i));
  for (int i = 0; i < 10; ++i) ASSERT_NE(h.Step(-1), nullptr);  // shows snapshot 40
  h.Record(Snap(200));
  EXPECT_EQ(h.size(), 50);
  EXPECT_EQ(h.previousMoves.front().smoves, 0);  // the oldest state is kept
  EXPECT_EQ(h.previousMoves[40].smoves, 200);
  EXPECT_EQ(h.currentState, 41);
  // 41 undo steps, each to a distinct state.
  std::vector<int> seen;
  while (const MapState* s = h.Step(-1)) seen.push_back(s->smoves);
  std::vector<int> want{200};
  for (int i = 39; i >= 0; --i) want.push_back(i);
  EXPECT_EQ(seen, want);
}
