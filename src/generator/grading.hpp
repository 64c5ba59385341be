#pragma once
// Grading a candidate with the solver: is it a puzzle at all, and how hard.
//
// The candidate is solved within the limits; a map that is not winnable,
// whose search does not finish, that is won by doing nothing or by one shot
// from the start, is refused. A kept map is measured: the optimal line's
// moves and shots, the states searched, the share of first moves that lead
// to a dead end, and the mechanics the line touches (TraceLine); the
// difficulty rule turns those into 0 to 4.
//
// A first move is one move or one shot, in any of the four directions, from
// the start (the tank turned that way first when it does not face it): up
// to eight. One that leaves the board exactly as the turn alone would (a
// step into a wall, a shot that changes nothing) is no move and is not
// counted. A first move is a dead end when no win can be reached after it:
// it loses the level at once, or a search from the board it leaves finds no
// win. The first move of the optimal line is known not to be one; a search
// that stops at its limits leaves the move unknown, counted apart and left
// out of the share.

#include <cstdint>
#include <string>
#include <vector>

#include "generator/difficulty.hpp"
#include "generator/mechanics.hpp"

namespace gb {
class MapData;
}

namespace gb::gen {

struct GradeLimits {
  // The search for the optimal line.
  std::size_t maxStates = 60'000;
  double seconds = 30;
  // Each first move's search for any win.
  std::size_t probeStates = 20'000;
  double probeSeconds = 10;
};

enum class Refusal {
  None,
  NotBuilt,      // the construction gave up
  Unsolvable,    // no win exists
  Unfinished,    // the search hit a limit
  WonByNothing,  // won without a move or a shot
  WonByOneShot,  // one shot from the start wins
  TooClose,      // a near-duplicate of a map already kept or in the campaign
  Error,         // the map could not be played, or its line did not replay
};
const char* RefusalName(Refusal r);

struct FirstMove {
  std::string letters;  // the replay's letters: the turn (if any), then the move or shot
  enum class Fate { Winnable, DeadEnd, Lost, Unknown } fate = Fate::Unknown;
  uint64_t states = 0;  // searched to decide it
};
const char* FateName(FirstMove::Fate f);

struct Grade {
  Refusal refusal = Refusal::None;
  std::string detail;  // what went wrong, for a refusal
  std::string line;    // the optimal line
  int moves = 0, shots = 0;
  uint64_t states = 0;
  std::vector<FirstMove> firstMoves;  // those that change the board
  int deadEnds = 0, unknownFirstMoves = 0;
  MechanicSet onMap, touched;
  DifficultyPoints points;
  double seconds = 0;  // all the solving and replaying

  bool kept() const { return refusal == Refusal::None; }
  // Dead ends per decided first move (0 when none).
  double DeadEndShare() const;
  Measures ToMeasures() const;
};

// Solves, checks and measures the map. With `probeFirstMoves` false the
// dead ends are not searched for (a quick grade: the share is then 0).
Grade GradeMap(const MapData& map, const GradeLimits& limits, bool probeFirstMoves = true);

}  // namespace gb::gen
