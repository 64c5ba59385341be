// The undo history's counting: positions, the "x" counts, the 50-snapshot
// limit and what a new action after some undos keeps.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

// What a player expects of undo and redo, written plainly: the boards the
// level has shown, one after each action, and which of them shows now.
// An action cuts the boards after the one shown; an undo that leaves the
// latest board without keeping it (the board was not settled) loses it.
struct PlainHistory {
  std::vector<int> boards{0};
  std::size_t at = 0;
  int next = 1;

  bool atEnd() const { return at + 1 == boards.size(); }
  void Act() {
    boards.resize(at + 1);
    boards.push_back(next++);
    ++at;
  }
  void Undo(bool keep) {
    if (at == 0) return;
    if (atEnd() && !keep) boards.pop_back();
    --at;
  }
  void Redo() {
    if (!atEnd()) ++at;
  }
  std::string UndoText() const { return "x" + std::to_string(at); }
  std::string RedoText() const { return "x" + std::to_string(boards.size() - 1 - at); }
};

// Letters: a an action, Z an undo, z an undo of a board not yet settled
// (nothing is kept), Y a redo.
TEST(MoveHistory, UndoAndRedoFollowThePlainHistory) {
  const char* const sequences[] = {
      "aaaZZYY",     // the second redo brings back the board after the third move
      "aZY",         // one action, undone and redone
      "aaZaY",       // an action after an undo drops the kept board
      "aaZZaYY",
      "aaaZYZYZZYY",
      "aazY",        // undone before it settled: nothing to come back to
      "aaaZzYYY",    // only the first undo from the end keeps the board
      "aaaZYYzZY",
      "ZYaZYY",
      "aaaaZZZZZYYYYY",
      "aaZYaZYYZ",
  };
  for (const char* seq : sequences) {
    SCOPED_TRACE(seq);
    MoveHistory h;
    PlainHistory plain;
    for (const char* c = seq; *c; ++c) {
      SCOPED_TRACE(::testing::Message() << "letter " << (c - seq) << " " << *c);
      const int before = plain.boards[plain.at];
      const MapState* shown = nullptr;
      switch (*c) {
        case 'a':
          h.Record(Snap(before));
          plain.Act();
          continue;
        case 'Z':
        case 'z': {
          std::optional<MapState> board;
          if (*c == 'Z') board = Snap(before);
          shown = h.Step(-1, false, std::move(board));
          plain.Undo(*c == 'Z');
          break;
        }
        case 'Y':
          shown = h.Step(1);
          plain.Redo();
          break;
      }
      const int now = plain.boards[plain.at];
      EXPECT_EQ(Shown(shown), now == before ? -1 : now);
      EXPECT_EQ(h.UndoText(), plain.UndoText());
      EXPECT_EQ(h.RedoText(), plain.RedoText());
    }
    EXPECT_LE(h.size(), MoveHistory::MAX_UNDOS);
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
