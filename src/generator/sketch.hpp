#pragma once
// The board a candidate is drawn on before it becomes a map record: the four
// code layers, the turrets' modules, and the bookkeeping the construction
// needs (cells kept clear for a planned shot, the symmetry to keep).

#include <array>
#include <map>
#include <vector>

#include "data/map_data.hpp"

namespace gb::gen {

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell&) const = default;
};

enum class Symmetry { None, MirrorX, MirrorY, Rotate180 };

// Direction codes as the rules use them: 0 down, 1 up, 2 right, 3 left.
inline constexpr int kDx[4] = {0, 0, 1, -1};
inline constexpr int kDy[4] = {-1, 1, 0, 0};
inline constexpr int Opposite(int d) { return d ^ 1; }
inline Cell Step(Cell c, int d, int n = 1) { return {c.x + kDx[d] * n, c.y + kDy[d] * n}; }

// The mirror orientation (0 to 3) that turns a beam moving `in` into one
// moving `out`, or -1 when no one-sided mirror does.
int MirrorTurning(int in, int out);
// The direction a beam moving `in` leaves a mirror of `orientation`, or -1
// when it strikes the back.
int MirrorExit(int orientation, int in);
// Wall codes of the three mirror families by orientation.
int MetalMirror(int orientation);
int RustyMirror(int orientation);
int RotatingMirror(int orientation);
// The orientation of a mirror wall code, or -1.
int MirrorOrientationOf(int wallCode);

class Sketch {
 public:
  Sketch(int width, int height, int floor);

  int w = 0, h = 0;
  int floor = 0;
  std::vector<int> ground, wall, block, tank;
  std::map<int, std::array<int, 4>> turrets;  // cell index -> up, right, down, left
  // Cells a planned shot or path runs through: nothing is put on them later.
  std::vector<uint8_t> reserved;
  // Walls and grounds put down after the layout also go on the partner cell
  // (when it is free), so that the board keeps its symmetry.
  Symmetry symmetry = Symmetry::None;

  bool In(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h; }
  int I(Cell c) const { return c.x + w * c.y; }
  Cell At(int index) const { return {index % w, index / w}; }
  int& G(Cell c) { return ground[static_cast<std::size_t>(I(c))]; }
  int& W(Cell c) { return wall[static_cast<std::size_t>(I(c))]; }
  int& B(Cell c) { return block[static_cast<std::size_t>(I(c))]; }
  int& T(Cell c) { return tank[static_cast<std::size_t>(I(c))]; }
  int G(Cell c) const { return ground[static_cast<std::size_t>(I(c))]; }
  int W(Cell c) const { return wall[static_cast<std::size_t>(I(c))]; }
  int B(Cell c) const { return block[static_cast<std::size_t>(I(c))]; }
  int T(Cell c) const { return tank[static_cast<std::size_t>(I(c))]; }
  bool Reserved(Cell c) const { return reserved[static_cast<std::size_t>(I(c))] != 0; }
  void Reserve(Cell c) {
    if (In(c)) reserved[static_cast<std::size_t>(I(c))] = 1;
  }

  // Nothing on the cell: no wall, block or tank.
  bool Empty(Cell c) const { return In(c) && W(c) == 0 && B(c) == 0 && T(c) == 0; }
  // A tank could stand here: empty, on ground it can stop on.
  bool Standable(Cell c) const;
  // Empty, standable, not reserved: a piece may go here.
  bool Open(Cell c) const { return Standable(c) && !Reserved(c); }
  // A beam passes the cell's wall layer (the objects aside).
  bool BeamPasses(Cell c, int moving) const;

  // The cell that the symmetry pairs with `c` (itself on the axis).
  Cell Partner(Cell c) const;
  // A mirror or conveyor code as it looks on the partner cell.
  int PartnerWall(int code) const;
  int PartnerGround(int code) const;
  // Copies the layout's walls and grounds from the kept half onto the other.
  void Fold();
  // Puts a wall (and its partner under symmetry, where that cell is free).
  void PutWall(Cell c, int code);
  void PutGround(Cell c, int code);

  // Cells a tank can walk to from `from` (blocks and tanks are obstacles,
  // ice and conveyors count as floor): a distance per cell, -1 unreached.
  std::vector<int> Walk(Cell from) const;
  // The same, keeping off the cells marked in `avoid` (one byte a cell).
  std::vector<int> Walk(Cell from, const std::vector<uint8_t>& avoid) const;
  // Every cell an enemy shooter (tank or turret cannon) sees now.
  std::vector<uint8_t> WatchMask() const;
  // Whether a shooter on `from` looking in `d` sees the cell `target` first
  // (walls, mirrors, blocks and tanks in between block the sight).
  bool Sees(Cell from, int d, Cell target) const;
  // Any enemy shooter (tank or turret cannon) sees `c`.
  bool Watched(Cell c) const;
  // A beam leaving `from` in direction `d`, through the mirrors on the way:
  // the cell where it meets its first object, or none.
  bool BeamReaches(Cell from, int d, Cell target) const;

  MapData ToMap() const;
};

}  // namespace gb::gen
