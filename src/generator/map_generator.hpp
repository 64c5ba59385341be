#pragma once
// Proposes candidate maps from a recipe and a seed. The same recipe and seed
// always give the same map, byte for byte: all randomness comes from the
// seed through RandomStream.
//
// The construction works like a designer would, in this order: a layout by
// the recipe's theme (folded for its symmetry), grounds, the player's start,
// the targets away from it and out of its lines, a planned shot to each
// enemy through mirrors (the "key shot": the cells it needs are kept clear),
// the other pieces where they matter (crates beside lines of fire, bridge
// crates at narrow water, breakable walls and windows in the walls of the
// player's area, tunnels into parts it cannot walk to), and the rules' own
// limits last. Whether the result is a good puzzle is the grader's call.

#include <cstdint>
#include <string>

#include "data/map_data.hpp"
#include "generator/recipe.hpp"

namespace gb::gen {

struct Candidate {
  std::string recipe;
  uint64_t seed = 0;
  Symmetry symmetry = Symmetry::None;
  MapData map;  // fuel and energy with a slack budget stay unlimited until graded
  // The slack drawn for a slack budget (-1 for the other kinds).
  int gasSlack = -1, energySlack = -1;
  // Why the construction gave up (no map then), else empty.
  std::string problem;
};

Candidate Generate(const Recipe& recipe, uint64_t seed);

// Sets a slack budget once the optimal line's needs are known.
void ApplySlack(Candidate& c, int moves, int shots);

// The candidate in the text form of a map, with `comments` (lines without
// the leading '#') on top.
std::string CandidateText(const MapData& map, const std::string& comments);

}  // namespace gb::gen
