#pragma once
// Finds the best way to win a level by playing it: the real level-player
// screen on the replay's session, backtracking by saving and restoring the
// whole screen. Best means the fewest moves, then the fewest shots (the
// order of the records); turning costs nothing. The search runs in cost
// order (Dijkstra over (moves, shots), whose zero-cost turns stay in the
// layer being worked on), so the first win taken off the queue is the best.
//
// A state is the settled board after an action (see StateKey); states with
// equal keys are one node, however they were reached.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace gb {

class MapData;

struct SolverLimits {
  // States stored, expanded or waiting. A waiting state holds a saved
  // screen (its board and what the rules change, some tens of KB on the
  // heap; one reached by turns shares the screen it was turned from), so
  // this bounds the memory too.
  std::size_t maxStates = 100'000;
  double seconds = 60;
};

struct SolverResult {
  enum class Verdict { Solvable, Unsolvable, Unknown };
  Verdict verdict = Verdict::Unknown;
  std::string actions;  // the replay's letters; empty unless solvable
  int moves = 0, shots = 0;
  uint64_t states = 0;     // distinct settled states expanded
  uint64_t simulated = 0;  // actions played (children looked at)
  std::size_t stored = 0;  // states held when the search ended
  std::size_t peakStoredBytes = 0;
  double seconds = 0;
  // Why the search gave up, when it did: a limit, or branches it could not
  // follow (a board that never settled, a screen that could not be saved).
  std::string stopReason;
  // The map could not be played, or the found solution failed its replay.
  std::string error;
};

// `mapPath` is a .gsv file or the text form of a map.
SolverResult Solve(const std::string& mapPath, const SolverLimits& limits = {});
SolverResult Solve(const MapData& map, const SolverLimits& limits = {});

// Searches on from the board that `prefix` (the replay's letters D U R L F,
// played from the start) leaves, as if the level began there: the map
// generator asks this of every first move to find the dead ends. The answer's
// actions begin with the prefix, and its moves and shots count the prefix's.
// A prefix that ends the level answers at once: solvable (the prefix itself)
// for a victory, unsolvable for a defeat.
SolverResult SolveAfter(const MapData& map, const std::string& prefix, const SolverLimits& limits = {});
SolverResult SolveAfter(const std::string& mapPath, const std::string& prefix, const SolverLimits& limits = {});

// The same search run a slice at a time, so that a screen can search between
// its frames and stay responsive: Step works for about the time it is given
// and returns. The search plays in a headless session of its own, and the
// game's shared state is put back after every call. One thread only.
class SolverSearch {
 public:
  // `prefix` as for SolveAfter. The map is installed and the prefix played
  // here; a map that cannot be played ends the search at once (done(), with
  // the error in the result).
  explicit SolverSearch(const MapData& map, const SolverLimits& limits = {}, std::string prefix = {});
  explicit SolverSearch(const std::string& mapPath, const SolverLimits& limits = {}, std::string prefix = {});
  ~SolverSearch();
  SolverSearch(const SolverSearch&) = delete;
  SolverSearch& operator=(const SolverSearch&) = delete;

  // Searches for about `seconds` (always at least one state), then
  // returns; true once the search has ended. `limits.seconds` counts only
  // the time spent in here, not the time between calls.
  bool Step(double seconds);
  bool done() const;
  // Ends the search now: the result is unknown, stopped "cancelled".
  void Cancel();
  uint64_t statesSearched() const;  // expanded so far
  std::size_t statesStored() const;
  // The larger of the shares of the state limit and of the time limit used
  // so far, 0 to 1 (1 once done).
  double progress() const;
  // Final once done(): what Solve would answer (a found line checked by
  // replaying it); `seconds` is the time spent in this search's calls.
  const SolverResult& result() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

const char* VerdictText(SolverResult::Verdict v);

}  // namespace gb
