// Tunnels: the exit is the first free other tunnel of the family in row order.

#include <gtest/gtest.h>

#include <algorithm>

#include "combat_fixture.hpp"

namespace gb::testing {
namespace {

// Rounding the object's position to a cell lets the tests compare it exactly with whole-number
// coordinates.
Vec2i PlayerCell(CombatLevel& l) { return RoundToCell(l.player()->gameObject()->position()); }

// Grass tunnels at (5, 1), (2, 4) and (7, 4); the player steps up into one.
TEST(Tunnel, ThreeTunnelsInRowOrder) {
  struct Case {
    const char* name;
    Vec2i enter;
    int blockAt24;  // a block on (2, 4)
    Vec2i exit;
  };
  // The scan order is (5, 1), (2, 4), (7, 4). Entering at (5, 1) passes over the entrance itself
  // and gives (2, 4); with a block there, the search goes on to (7, 4).
  const Case cases[] = {
      {"from the upper left", {2, 4}, 0, {5, 1}},
      {"from the bottom", {5, 1}, 0, {2, 4}},
      {"first exit taken", {5, 1}, 1, {7, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = BlankMap(10, 10);
    for (Vec2i t : {Vec2i{5, 1}, Vec2i{2, 4}, Vec2i{7, 4}}) Ground(m, t.x, t.y, ground::kGrassTunnel);
    // Up raises y, so the tank starts one cell below the entrance and a single step takes it in.
    Tank(m, c.enter.x, c.enter.y - 1, tank::kPlayer);
    Put(m, 2, 4, c.blockAt24);
    CombatLevel l(m);
    l.Act('U');
    EXPECT_EQ(PlayerCell(l), c.exit);
    const auto& occupied = l.rules().occupiedCells;
    // Travel must move the tank's entry in the list: one left at the entrance or doubled at the
    // exit fails these counts.
    EXPECT_EQ(std::count(occupied.begin(), occupied.end(), c.enter), 0) << "the entrance is free again";
    EXPECT_EQ(std::count(occupied.begin(), occupied.end(), c.exit), 1);
  }
}

TEST(Tunnel, NoFreeExitOfTheFamilyMeansNoTravel) {
  struct Case {
    const char* name;
    int otherGround;
    int wallOnOther, tankOnOther;
  };
  const Case cases[] = {
      {"walled", ground::kDesertTunnel, wall::kMetal, 0},
      {"beacon on it", ground::kDesertTunnel, 0, tank::kBeacon},
      {"another family", ground::kRockTunnel, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = BlankMap(10, 10);
    Ground(m, 3, 3, ground::kDesertTunnel);
    Ground(m, 8, 8, c.otherGround);
    Wall(m, 8, 8, c.wallOnOther);
    Tank(m, 8, 8, c.tankOnOther);
    Tank(m, 3, 2, tank::kPlayer);
    CombatLevel l(m);
    l.Play("U");
    // The step from (3, 2) still succeeds; the tank just stays on the tunnel it entered.
    EXPECT_EQ(PlayerCell(l), (Vec2i{3, 3}));
  }
}

TEST(Tunnel, PushedBlockTravelsLikeATank) {
  MapData m = BlankMap(10, 10);
  Ground(m, 3, 4, ground::kSnowTunnel);
  Ground(m, 8, 1, ground::kSnowTunnel);
  Tank(m, 3, 2, tank::kPlayer);
  Put(m, 3, 3, 1);
  CombatLevel l(m);
  // The push takes the block from (3, 3) onto the tunnel at (3, 4), while the tank stops one cell
  // short.
  l.Play("U");
  EXPECT_EQ(l.BlockAt(8, 1), 1);
  EXPECT_EQ(PlayerCell(l), (Vec2i{3, 3}));
}

}  // namespace
}  // namespace gb::testing
