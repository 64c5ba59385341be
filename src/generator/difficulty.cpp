/*
 * Counts the thresholds each measure reaches and cuts the weighted sum of those points into five
 * steps.
 */
#include "generator/difficulty.hpp"

namespace gb::gen {

namespace {

template <class T, class V>
int Points(const std::array<T, 4>& steps, V value) {
  // Counting stops at the first threshold missed, so the tables must ascend: a length of 12 passes
  // 6 and 10, not 15, and earns 2.
  int p = 0;
  while (p < 4 && value >= static_cast<V>(steps[static_cast<std::size_t>(p)])) ++p;
  return p;
}

}  // namespace

DifficultyPoints RateDifficulty(const Measures& m) {
  DifficultyPoints d;
  d.length = Points(kLengthSteps, m.moves + m.shots);
  d.search = Points(kSearchSteps, m.states);
  // Per cent, rounded down, in whole numbers: the thresholds stay exact.
  const int share = m.firstMoves > 0 ? m.deadEnds * 100 / m.firstMoves : 0;
  d.deadEnds = Points(kDeadEndSteps, share);
  d.mechanics = Points(kMechanicSteps, m.mechanics);
  d.total = kWeights[0] * d.length + kWeights[1] * d.search + kWeights[2] * d.deadEnds + kWeights[3] * d.mechanics;
  // Steps of 8: 0-7, 8-15, 16-23, 24-31, 32-40.
  d.difficulty = d.total / 8;
  // A full 40 divides to 5.
  if (d.difficulty > 4) d.difficulty = 4;
  return d;
}

}  // namespace gb::gen
