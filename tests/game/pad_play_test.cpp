// A game controller on the level player: the d-pad moves (and repeats while
// held), A fires, B undoes, Y redoes, X asks for a hint, Start pauses and resumes; a menu
// showing takes the pad from the tank.

#include <gtest/gtest.h>

#include "engine/gamepad.hpp"
#include "screens/level_player/level_hint.hpp"
#include "outcome_level.hpp"

namespace gbtest {
namespace {

void Tap(OutcomeLevel& level, PadButton b) {
  level.host().engine().gamepad().Feed(b, true);
  level.Step();
  level.host().engine().gamepad().Feed(b, false);
  level.Step();
}

TEST(PadPlay, MovesFiresUndoesRedoesAndPauses) {
  MapData m = BlankMap(10, 10);
  At(m).tank(1, 1) = tank::kPlayer;
  OutcomeLevel level(m);
  Gamepad& pad = level.host().engine().gamepad();
  const float x0 = level.tank().gameObject()->position().x;

  // Right held 1.3 s: a turn at once, then moves at 0.4, 0.8 and 1.2 s.
  pad.Feed(PadButton::Right, true);
  const int64_t start = level.host().clock().NowMicros();
  while (level.host().clock().NowMicros() - start < 1'300'000) level.Step();
  pad.Feed(PadButton::Right, false);
  level.Settle();
  EXPECT_EQ(level.tank().gameObject()->position().x, x0 + 3);
  EXPECT_EQ(level.board().moves, 3);

  Tap(level, PadButton::A);
  level.Settle();
  EXPECT_EQ(level.board().shots, 1);
  Tap(level, PadButton::B);
  level.Settle();
  EXPECT_EQ(level.board().shots, 0) << "undone";
  Tap(level, PadButton::Y);
  level.Settle();
  EXPECT_EQ(level.board().shots, 1) << "redone";

  Tap(level, PadButton::X);
  EXPECT_NE(level.scene().FindObjectOfType<LevelHint>()->state(), LevelHint::State::Idle) << "a hint asked for";

  Tap(level, PadButton::Start);
  EXPECT_TRUE(level.board().paused);
  Tap(level, PadButton::Left);
  level.Settle();
  EXPECT_EQ(level.board().moves, 3) << "the pause menu has the pad";
  Tap(level, PadButton::Start);
  EXPECT_FALSE(level.board().paused);
  Tap(level, PadButton::Left);
  level.Settle();
  EXPECT_NE(level.tank().facing(), 2) << "the tank has the pad again";
}

}  // namespace
}  // namespace gbtest
