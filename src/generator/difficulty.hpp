#pragma once
// The difficulty rule: four measures of a graded map, each worth 0 to 4
// points by the thresholds below, weighed into one difficulty 0 to 4. The
// rule and its reasons are written out in docs/generator.md; change both
// together.

#include <array>
#include <cstdint>

namespace gb::gen {

struct Measures {
  int moves = 0, shots = 0;       // the optimal line
  uint64_t states = 0;            // states the solver expanded to find it
  int firstMoves = 0, deadEnds = 0;  // first moves that change the board; those that lose the map
  int mechanics = 0;              // distinct mechanics the optimal line touches
};

struct DifficultyPoints {
  int length = 0, search = 0, deadEnds = 0, mechanics = 0;
  int total = 0;       // weighed sum, 0 to 40; a difficulty step is 8
  int difficulty = 0;  // 0 to 4
};

// Lower bounds of 1, 2, 3 and 4 points for each measure.
inline constexpr std::array<int, 4> kLengthSteps = {6, 10, 15, 22};          // moves + shots
inline constexpr std::array<uint64_t, 4> kSearchSteps = {150, 800, 4000, 15000};  // states expanded
inline constexpr std::array<int, 4> kDeadEndSteps = {10, 25, 45, 65};        // dead ends, per cent of first moves
// Nearly every line touches its goal and one mirror: two mechanics are the floor.
inline constexpr std::array<int, 4> kMechanicSteps = {3, 4, 5, 6};           // mechanics touched
// Weights of length, search, dead ends and mechanics (sum 10).
inline constexpr std::array<int, 4> kWeights = {3, 3, 2, 2};

DifficultyPoints RateDifficulty(const Measures& m);

}  // namespace gb::gen
