#pragma once
// How far apart two maps are, from 0 (the same puzzle) to 1 (nothing in
// common), for refusing near-duplicates. Three parts:
//
//  - layout: the cells that hold anything but plain floor (the ring of
//    metal round the board left out), each with its ground and its wall or
//    object label, compared as weighed sets (shared weight over all weight;
//    a plain metal wall weighs a quarter of anything else) after
//    putting one map on the other by the best of the square's eight
//    symmetries and a shift of up to two cells each way; mirrors, notched
//    walls, conveyors and turret sides are turned with the board;
//  - mechanics: the sets of mechanics on the two maps (shared over all);
//  - line: the optimal lines' shapes (steps, shots and whether each turn is
//    a quarter or a half turn, so the same under every symmetry), as an
//    edit distance over the longer length.
//
// distance = 0.5 layout + 0.2 mechanics + 0.3 line; when a map's line is
// not known, layout and mechanics alone, in the same proportion.

#include <cstdint>
#include <string>
#include <vector>

#include "generator/mechanics.hpp"

namespace gb {
class MapData;
}

namespace gb::gen {

struct MapSignature {
  int w = 0, h = 0;
  // Per cell (x + w * y): ground label and wall-or-object label (0 = none).
  std::vector<uint16_t> ground, thing;
  MechanicSet mechanics;
  std::string shape;  // empty when the line is not known
  bool lineKnown = false;
};

// `line`: the optimal line in the replay's letters, or empty when unknown.
MapSignature SignatureOf(const MapData& map, const std::string& line);

// The line's shape: S a step, F a shot, q a quarter turn, h a half turn.
std::string LineShape(const std::string& line, int facing = 1);

struct MapDistance {
  double layout = 0, mechanics = 0, line = 0;
  bool lineUsed = false;
  double total = 0;
};

MapDistance Distance(const MapSignature& a, const MapSignature& b);

}  // namespace gb::gen
