#pragma once
// The next action of a best win from the board the player sees: the hint.
// The search plays the map in a session of its own from the start, through
// the line of actions that led to the board shown (undo and redo taken into
// account, MapPlayer::playedLine), then searches on from there, a slice at
// a time so that the frames go on between slices. One thread: the browser
// build has no other.

#include <memory>
#include <optional>
#include <string>

#include "solver/solver.hpp"

namespace gb {

class SolverSearch;

class NextActionSearch {
 public:
  // At most this much of the search each frame, and this much in all (the
  // search's own time, not the time between frames).
  static constexpr double kSliceSeconds = 0.008;
  static constexpr double kBudgetSeconds = 1.0;
  // A bound on the memory too, for the browser's small heap.
  static constexpr std::size_t kMaxStates = 60'000;
  static SolverLimits HintLimits();

  enum class Status { Searching, Found, NotFound };

  // `line`: the replay's letters played from the start to the board shown;
  // `startFacing`: the driven tank's facing before them; `facingNow`: after.
  NextActionSearch(const MapData& map, std::string line, int startFacing, int facingNow,
                   const SolverLimits& limits = HintLimits());
  ~NextActionSearch();
  NextActionSearch(const NextActionSearch&) = delete;
  NextActionSearch& operator=(const NextActionSearch&) = delete;

  // Searches for about `seconds` (at least one state), then returns the status.
  Status Step(double seconds = kSliceSeconds);
  Status status() const { return status_; }
  // Ends the search now, without an answer.
  void Cancel();
  // Once found: the action to press now, 0-3 a direction, 4 fire.
  int action() const { return action_; }
  int steps() const { return steps_; }
  const SolverResult& result() const;

 private:
  void Finish();
  std::string line_;
  int startFacing_ = 1, facingNow_ = 1;
  std::unique_ptr<SolverSearch> search_;
  Status status_ = Status::Searching;
  int action_ = -1;
  int steps_ = 0;
};

// The press that begins the rest of `actions` after `line` (both replay
// letters played from facing `startFacing`; `actions` may have its runs of
// turns shortened, also where `line` ends): a direction (a turn or a move,
// as the tank faces `facingNow`) or fire. None when `actions` holds nothing
// after the line.
std::optional<int> NextPress(const std::string& actions, const std::string& line, int startFacing, int facingNow);

}  // namespace gb
