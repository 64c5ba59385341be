#pragma once
// Asking the level player's hint on a headless screen, and judging its
// answer against a best line.

#include <string>

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "screens/level_player/level_hint.hpp"
#include "solver/solver.hpp"
#include "level_host.hpp"

namespace gb::testing {

struct HintAnswer {
  LevelHint::State state = LevelHint::State::Idle;
  int action = -1;  // 0-4 when shown
  int frames = 0;   // frames from the press to the answer
};

// Presses the hint (the level settled first) and steps until it answers.
// A test host is slower than a player's machine, so the search gets more
// time here than in the game; the slices stay as they are.
inline HintAnswer AskHint(LevelHost& host, SolverLimits limits = {.maxStates = 100'000, .seconds = 120}) {
  host.Settle();
  LevelHint* hint = host.scene().FindObjectOfType<LevelHint>();
  HintAnswer a;
  if (!hint) return a;
  hint->limits = limits;
  hint->Press();
  while ((hint->state() == LevelHint::State::Waiting || hint->state() == LevelHint::State::Thinking) &&
         a.frames < 100'000) {
    host.Step();
    ++a.frames;
  }
  a.state = hint->state();
  a.action = hint->shownAction();
  return a;
}

// The letter of a press.
inline std::string Letter(int action) {
  return action >= 0 && action <= dir::kFire ? std::string(1, dir::kLetters[action]) : std::string("?");
}

// Whether pressing `action` after `line` keeps a win of `moves` and `shots`
// (counted from the start) within reach.
inline ::testing::AssertionResult KeepsBestWin(const MapData& map, const std::string& line, int action, int moves,
                                               int shots) {
  const SolverResult r = SolveAfter(map, line + Letter(action), {.maxStates = 200'000, .seconds = 300});
  if (r.verdict != SolverResult::Verdict::Solvable)
    return ::testing::AssertionFailure() << "no win after " << line << Letter(action) << ": " << r.stopReason << r.error;
  if (r.moves != moves || r.shots != shots)
    return ::testing::AssertionFailure() << "after " << line << Letter(action) << " the best win takes " << r.moves
                                         << "/" << r.shots << ", not " << moves << "/" << shots;
  return ::testing::AssertionSuccess();
}

}  // namespace gb::testing
