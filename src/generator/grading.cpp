/*
 * Solves a map, confirms the winning line by replaying it, and gathers the numbers for the
 * difficulty rule. GradeMap leaves at the first refusal, so whatever is filled in later keeps its
 * default. Past the refusals it plays the possible first moves one by one in a single session,
 * reopened for each, and searches on only from those whose fate is still open. ToMeasures then
 * hands the counts to RateDifficulty, and finish stamps the elapsed time on every return.
 */
#include "generator/grading.hpp"

#include <chrono>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "generator/line_trace.hpp"
#include "movement/tank_controller.hpp"
#include "session/replay.hpp"
#include "session/replay_session.hpp"
#include "solver/solver.hpp"
#include "solver/state_key.hpp"

namespace gb::gen {

namespace {

using dir::ActionOf;
using dir::kLetters;

// A first move played on a fresh level: whether it changes the board beyond
// the turn before it, and how the level stands after it.
struct Tried {
  bool changes = false;
  std::string outcome;
};

// Plays all letters but the last as the turn, then compares the board before and after the last
// one. When Settle returns false, changes stays false and the caller skips the move.
Tried TryFirstMove(ReplaySession& session, const std::string& letters) {
  Tried t;
  session.Open();
  // Frames settled on the screen before count for nothing on this one.
  session.ActionGiven();
  if (!session.Settle()) return t;
  for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
    session.GiveAction(ActionOf(letters[i]));
    if (!session.Settle()) return t;
  }
  // Read after the turn, so that turning alone does not count as a change.
  const StateKey turned = StateKeyReader(session.scene()).Read();
  session.GiveAction(ActionOf(letters.back()));
  if (!session.Settle()) return t;
  t.outcome = ReadBoard(session.scene()).outcome;
  t.changes = t.outcome != "playing" || !(StateKeyReader(session.scene()).Read() == turned);
  return t;
}

// The optimal line's first move or shot, with the turn before it.
std::string FirstMoveOf(const std::string& line, int facing) {
  // Only the latest turn is kept: facing 0, a line that turns to 2, turns to 3 and shoots gives
  // the letter of 3 and then F. The result must be spelled as GradeMap spells its own tries, since
  // the two are compared as strings.
  std::string turn;
  for (char c : line) {
    if (c == 'F') return turn + c;
    const int d = ActionOf(c);
    if (d == facing) return turn + c;
    turn = std::string(1, c);
    facing = d;
  }
  return {};
}

}  // namespace

const char* RefusalName(Refusal r) {
  switch (r) {
    case Refusal::None: return "kept";
    case Refusal::NotBuilt: return "not built";
    case Refusal::Unsolvable: return "unsolvable";
    case Refusal::Unfinished: return "search unfinished";
    case Refusal::WonByNothing: return "won by nothing";
    case Refusal::WonByOneShot: return "won by one shot";
    case Refusal::TooClose: return "too close";
    default: return "error";
  }
}

const char* FateName(FirstMove::Fate f) {
  switch (f) {
    case FirstMove::Fate::Winnable: return "winnable";
    case FirstMove::Fate::DeadEnd: return "dead end";
    case FirstMove::Fate::Lost: return "lost";
    default: return "unknown";
  }
}

double Grade::DeadEndShare() const {
  // Eight first moves with two unknown and three dead ends give 3 / 6 = 0.5.
  const int decided = static_cast<int>(firstMoves.size()) - unknownFirstMoves;
  return decided > 0 ? static_cast<double>(deadEnds) / decided : 0.0;
}

Measures Grade::ToMeasures() const {
  Measures m;
  m.moves = moves;
  m.shots = shots;
  m.states = states;
  m.firstMoves = static_cast<int>(firstMoves.size()) - unknownFirstMoves;
  m.deadEnds = deadEnds;
  m.mechanics = static_cast<int>(touched.count());
  return m;
}

Grade GradeMap(const MapData& map, const GradeLimits& limits, bool probeFirstMoves) {
  const auto start = std::chrono::steady_clock::now();
  Grade g;
  g.onMap = MechanicsOnMap(map);
  auto finish = [&]() -> Grade {
    g.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return g;
  };

  const SolverResult best = Solve(map, {.maxStates = limits.maxStates, .seconds = limits.seconds});
  // Set ahead of the refusals, so a refused map still reports how much was searched.
  g.states = best.states;
  if (!best.error.empty()) {
    g.refusal = Refusal::Error;
    g.detail = best.error;
    return finish();
  }
  if (best.verdict == SolverResult::Verdict::Unsolvable) {
    g.refusal = Refusal::Unsolvable;
    return finish();
  }
  if (best.verdict == SolverResult::Verdict::Unknown) {
    g.refusal = Refusal::Unfinished;
    g.detail = best.stopReason;
    return finish();
  }
  g.line = best.actions;
  g.moves = best.moves;
  g.shots = best.shots;
  if (g.moves == 0 && g.shots == 0) {
    g.refusal = Refusal::WonByNothing;
    return finish();
  }
  if (g.moves == 0 && g.shots == 1) {
    g.refusal = Refusal::WonByOneShot;
    return finish();
  }

  const LineTrace trace = TraceLine(map, g.line);
  // The replay has to agree with the solver on the win and on both counts; otherwise the measures
  // would describe a line that does not play that way.
  if (!trace.error.empty() || trace.outcome != "victory" || trace.moves != g.moves || trace.shots != g.shots) {
    g.refusal = Refusal::Error;
    g.detail = "the line replays as " + trace.outcome + (trace.error.empty() ? "" : " (" + trace.error + ")");
    return finish();
  }
  g.touched = trace.touched;

  ReplaySession session;
  std::string why;
  if (!session.Install(map, &why)) {
    g.refusal = Refusal::Error;
    g.detail = why;
    return finish();
  }
  session.Open();
  session.Settle();
  const TankController* driven = session.DrivenTank();
  // Read once the level has settled, because a letter moves the tank only if it already faces that
  // way; for the other three directions the loop puts the turn in front.
  const int facing = driven ? driven->facing() : 1;
  const std::string optimalFirst = FirstMoveOf(g.line, facing);
  for (int d = 0; d < 4; ++d) {
    for (const char action : {kLetters[d], 'F'}) {
      const std::string letters = (d == facing ? "" : std::string(1, kLetters[d])) + action;
      const Tried t = TryFirstMove(session, letters);
      if (!t.changes) continue;
      FirstMove f;
      f.letters = letters;
      // Fates that need no search come first: a level already lost or won, and the optimal first
      // move, after which a win is known to exist.
      if (t.outcome == "defeat") {
        f.fate = FirstMove::Fate::Lost;
      } else if (t.outcome == "victory" || letters == optimalFirst) {
        f.fate = FirstMove::Fate::Winnable;
      } else if (probeFirstMoves) {
        const SolverResult r =
            SolveAfter(map, letters, {.maxStates = limits.probeStates, .seconds = limits.probeSeconds});
        f.states = r.states;
        if (!r.error.empty() || r.verdict == SolverResult::Verdict::Unknown)
          f.fate = FirstMove::Fate::Unknown;
        else
          f.fate = r.verdict == SolverResult::Verdict::Solvable ? FirstMove::Fate::Winnable : FirstMove::Fate::DeadEnd;
      } else {
        f.fate = FirstMove::Fate::Unknown;
      }
      // Losing at once counts as a dead end too. Unknown moves stay in the list but are tallied
      // apart, so that ToMeasures can take them out of the divisor.
      if (f.fate == FirstMove::Fate::DeadEnd || f.fate == FirstMove::Fate::Lost) ++g.deadEnds;
      if (f.fate == FirstMove::Fate::Unknown) ++g.unknownFirstMoves;
      g.firstMoves.push_back(f);
    }
  }
  g.points = RateDifficulty(g.ToMeasures());
  return finish();
}

}  // namespace gb::gen
