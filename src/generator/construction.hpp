#pragma once
// The steps of a candidate's construction, shared by the generator's files:
// the theme layouts (layouts.cpp) and the placement of everything on them
// (placement.cpp). Not for use outside the generator.

#include <vector>

#include "generator/random_stream.hpp"
#include "generator/recipe.hpp"
#include "generator/sketch.hpp"

namespace gb::gen::detail {

// A gap left in a wall line: the cell, and whether the wall runs up and
// down (the gap is then crossed left to right).
struct Door {
  Cell cell;
  bool wallVertical = false;
};

struct Layout {
  std::vector<Door> doors;
  // Where the player should start, when the theme has a preference.
  std::vector<Cell> starts;
  // Islands theme: the land masses, the first one the player's.
  std::vector<std::vector<Cell>> islands;
};

// The playable cells' bounds (inside the metal ring when there is one).
struct Bounds {
  int x0, y0, x1, y1;
  bool Inside(Cell c) const { return c.x >= x0 && c.y >= y0 && c.x <= x1 && c.y <= y1; }
};
Bounds InteriorOf(const Sketch& s, bool border);

Layout DrawLayout(Theme theme, Sketch& s, RandomStream& r, const Bounds& b);

// A planned shot: the tank on `from`, facing `facing`, fires through the
// mirrors on the way onto the target.
struct KeyShot {
  Cell target, from;
  int facing = 0;
  std::vector<Cell> mirrors;
};

struct Placement {
  Cell player;
  std::vector<Cell> targets;
  std::vector<KeyShot> shots;
  // Set when the construction cannot go on (the attempt is dropped).
  std::string problem;
};

// Everything after the layout: grounds, the player, targets, key shots,
// pieces, and the rules' limits.
Placement Populate(const Recipe& recipe, Sketch& s, RandomStream& r, const Bounds& b, const Layout& layout);

}  // namespace gb::gen::detail
