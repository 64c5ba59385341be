// The distance between maps and the order of a page.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/codes.hpp"
#include "data/map_rows.hpp"
#include "generator/map_distance.hpp"
#include "generator/page_order.hpp"
#include "solver/solver.hpp"

namespace gb::gen {
namespace {

// A map with a piece of everything the distance turns with the board:
// mirrors of three orientations, a conveyor, notched walls, a turret with
// three kinds of side. Codes: grounds 1 water, i conveyor right; walls 1
// metal, 2 notched (horizontal), 5 6 7 mirrors of orientations 2, 3, 0;
// blocks 1 crate; tanks 1 player, 2 enemy, 5 enemy turret.
MapData Rich() {
  MapData m = MapFromRows({.grounds = {"..........", "..........", ".....11...", "..........", "..iii.....",
                                       "..........", "..........", "..........", "..........", ".........."},
                           .walls = {"1111111111", "1....6...1", "1........1", "1.2......1", "1........1",
                                     "1.......51", "1..7.....1", "1........1", "1........1", "1111111111"},
                           .blocks = {"..........", "..........", "..........", "......1...", "..........",
                                      "..........", "..........", "..........", "..........", ".........."},
                           .tanks = {"..........", "..........", "........2.", "..........", "..........",
                                     "....5.....", "..........", "..........", ".1........", ".........."}});
  m.turretInfo1 = {module::kCannon};
  m.turretInfo2 = {module::kArmor};
  m.turretInfo3 = {module::kNone};
  m.turretInfo4 = {module::kCannon};
  return m;
}

// The map turned by one of the square's symmetries: transposed first (x and
// y swapped), then flipped. Mirror orientations: 0 "/" facing lower right,
// 1 "\" lower left, 2 "/" upper left, 3 "\" upper right.
MapData Turned(const MapData& a, bool swap, bool flipX, bool flipY) {
  MapData b = a;
  b.sizeX = swap ? a.sizeY : a.sizeX;
  b.sizeY = swap ? a.sizeX : a.sizeY;
  auto dirOf = [&](int d) {  // 0 down 1 up 2 right 3 left
    int dx = dir::kDx[d], dy = dir::kDy[d];
    if (swap) std::swap(dx, dy);
    if (flipX) dx = -dx;
    if (flipY) dy = -dy;
    for (int e = 0; e < 4; ++e)
      if (dir::kDx[e] == dx && dir::kDy[e] == dy) return e;
    return d;
  };
  auto orientation = [&](int o) {
    // "/" and "\" as lines, the face as the corner it looks to.
    const bool slash = o == 0 || o == 2;
    int fx = (o == 0 || o == 3) ? 1 : -1, fy = (o == 2 || o == 3) ? 1 : -1;
    bool s = slash;
    if (swap) std::swap(fx, fy);
    if (flipX) fx = -fx, s = !s;
    if (flipY) fy = -fy, s = !s;
    if (s) return fx > 0 ? 0 : 2;
    return fx < 0 ? 1 : 3;
  };
  constexpr int kMirrors[4] = {wall::kMetalMirror0, wall::kMetalMirror1, wall::kMetalMirror2, wall::kMetalMirror3};
  constexpr int kConveyors[4] = {ground::kConveyorDown, ground::kConveyorUp, ground::kConveyorRight,
                                 ground::kConveyorLeft};
  std::vector<std::array<int, 4>> turrets;
  for (int y = 0; y < a.sizeY; ++y)
    for (int x = 0; x < a.sizeX; ++x) {
      int tx = swap ? y : x, ty = swap ? x : y;
      if (flipX) tx = b.sizeX - 1 - tx;
      if (flipY) ty = b.sizeY - 1 - ty;
      const std::size_t from = static_cast<std::size_t>(a.Index(x, y)), to = static_cast<std::size_t>(tx + b.sizeX * ty);
      int g = a.grounds[from], w = a.walls[from];
      for (int d = 0; d < 4; ++d)
        if (g == kConveyors[d]) {
          g = kConveyors[dirOf(d)];
          break;
        }
      for (int o = 0; o < 4; ++o)
        if (w == kMirrors[o]) {
          w = kMirrors[orientation(o)];
          break;
        }
      if (swap && w == wall::kNotchedHorizontal)
        w = wall::kNotchedVertical;
      else if (swap && w == wall::kNotchedVertical)
        w = wall::kNotchedHorizontal;
      b.grounds[to] = g;
      b.walls[to] = w;
      b.blocks[to] = a.blocks[from];
      b.tanks[to] = a.tanks[from];
    }
  // The one turret: its sides (up, right, down, left) go where their directions go.
  constexpr int kSideDir[4] = {dir::kUp, dir::kRight, dir::kDown, dir::kLeft};
  const int mods[4] = {a.turretInfo1[0], a.turretInfo2[0], a.turretInfo3[0], a.turretInfo4[0]};
  int out[4] = {};
  for (int s = 0; s < 4; ++s)
    for (int t = 0; t < 4; ++t)
      if (kSideDir[t] == dirOf(kSideDir[s])) out[t] = mods[s];
  b.turretInfo1 = {out[0]};
  b.turretInfo2 = {out[1]};
  b.turretInfo3 = {out[2]};
  b.turretInfo4 = {out[3]};
  return b;
}

TEST(MapDistance, TheSameMapUnderEverySymmetryIsNoDistanceAway) {
  const MapData a = Rich();
  const MapSignature sa = SignatureOf(a, "RRUF");
  for (int t = 0; t < 8; ++t) {
    const MapData b = Turned(a, t & 4, t & 1, t & 2);
    const MapDistance d = Distance(sa, SignatureOf(b, "RRUF"));
    EXPECT_DOUBLE_EQ(d.layout, 0) << "symmetry " << t;
    EXPECT_DOUBLE_EQ(d.mechanics, 0);
    EXPECT_DOUBLE_EQ(d.total, 0);
  }
  // On a wider board, two cells to the right of the middle: the same layout.
  MapData wide = MapFromRows({.walls = std::vector<std::string>(10, "1..........1")});
  for (int x = 0; x < 12; ++x) {
    wide.walls[static_cast<std::size_t>(wide.Index(x, 0))] = wall::kMetal;
    wide.walls[static_cast<std::size_t>(wide.Index(x, 9))] = wall::kMetal;
  }
  wide.turretInfo1 = a.turretInfo1;
  wide.turretInfo2 = a.turretInfo2;
  wide.turretInfo3 = a.turretInfo3;
  wide.turretInfo4 = a.turretInfo4;
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 9; ++x) {
      const std::size_t from = static_cast<std::size_t>(a.Index(x, y)), to = static_cast<std::size_t>(wide.Index(x + 2, y));
      wide.grounds[to] = a.grounds[from];
      wide.walls[to] = a.walls[from];
      wide.blocks[to] = a.blocks[from];
      wide.tanks[to] = a.tanks[from];
    }
  EXPECT_DOUBLE_EQ(Distance(sa, SignatureOf(wide, "RRUF")).layout, 0);
}

TEST(MapDistance, GrowsWithWhatDiffers) {
  const MapData a = Rich();
  const MapSignature sa = SignatureOf(a, "RRUUUF");
  MapData oneMore = a;
  oneMore.walls[static_cast<std::size_t>(a.Index(6, 3))] = wall::kMetal;
  const MapDistance near = Distance(sa, SignatureOf(oneMore, "RRUUUF"));
  EXPECT_GT(near.layout, 0);
  EXPECT_LT(near.total, 0.1);
  // A mirror turned the other way is a different piece.
  MapData turned = a;
  turned.walls[static_cast<std::size_t>(a.Index(3, 3))] = wall::kMetalMirror1;
  EXPECT_GT(Distance(sa, SignatureOf(turned, "RRUUUF")).layout, 0);
  // Another line on the same board.
  const MapDistance line = Distance(sa, SignatureOf(a, "FFLLLLDDDDF"));
  EXPECT_DOUBLE_EQ(line.layout, 0);
  EXPECT_GT(line.line, 0.4);
  EXPECT_NEAR(line.total, 0.3 * line.line, 1e-12);
  // Nothing alike: an open board with one enemy tank and no line known.
  const MapData other = MapFromRows({.tanks = {"....2.....", "..........", "..........", "..........", "..........",
                                              "..........", "..........", "..........", "..........", "1........."}});
  const MapDistance far = Distance(sa, SignatureOf(other, ""));
  EXPECT_FALSE(far.lineUsed);
  EXPECT_GT(far.total, 0.5);
}

TEST(MapDistance, TheLineShapeIsTheSameOnAMirroredBoard) {
  // Solved on the map and on its left-right mirror image: the lines differ
  // in letters but not in shape.
  const MapData a = MapFromRows({.walls = {"......", ".7....", "......", "......"},
                                 .tanks = {"......", ".....2", "......", "1....."}});
  MapData b = a;
  for (int y = 0; y < a.sizeY; ++y)
    for (int x = 0; x < a.sizeX; ++x) {
      const std::size_t to = static_cast<std::size_t>(a.Index(a.sizeX - 1 - x, y)), from = static_cast<std::size_t>(a.Index(x, y));
      b.walls[to] = a.walls[from] == wall::kMetalMirror0 ? wall::kMetalMirror1 : a.walls[from];
      b.tanks[to] = a.tanks[from];
    }
  const SolverResult ra = Solve(a), rb = Solve(b);
  ASSERT_EQ(ra.verdict, SolverResult::Verdict::Solvable);
  ASSERT_EQ(rb.verdict, SolverResult::Verdict::Solvable);
  EXPECT_NE(ra.actions, rb.actions);
  EXPECT_EQ(LineShape(ra.actions), LineShape(rb.actions));
  EXPECT_EQ(LineShape("RRUF"), "qSqF");
  EXPECT_EQ(LineShape("DDUUF"), "hShSF") << "each second press steps";
  EXPECT_DOUBLE_EQ(Distance(SignatureOf(a, ra.actions), SignatureOf(b, rb.actions)).total, 0);
}

TEST(PageOrder, RisesWithBreathersAndTakesEveryDifficulty) {
  // 30 maps, six of each difficulty, from two recipes; a page of 20.
  std::vector<PageEntry> entries;
  for (int i = 0; i < 30; ++i)
    entries.push_back({"m" + std::to_string(i), i % 2 ? "a" : "b", i % 5, (i % 5) * 8 + i % 7});
  const std::vector<PagePlace> page = OrderPage(entries, 20, 5);
  ASSERT_EQ(page.size(), 20u);
  std::vector<int> seen(5, 0), used(entries.size(), 0);
  int breathers = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const PageEntry& e = entries[page[i].entry];
    ++seen[static_cast<std::size_t>(e.difficulty)];
    EXPECT_EQ(++used[page[i].entry], 1) << "each map once";
    if (page[i].breather) {
      ++breathers;
      EXPECT_EQ(i % 5, 4u) << "breathers every fifth place";
      EXPECT_LT(e.difficulty, entries[page[i - 1].entry].difficulty);
      continue;
    }
    // The maps that are no breathers never get easier.
    for (std::size_t j = i + 1; j < page.size(); ++j)
      if (!page[j].breather) {
        EXPECT_LE(e.difficulty, entries[page[j].entry].difficulty) << i << " " << j;
      }
  }
  EXPECT_GE(breathers, 2);
  for (int d = 0; d < 5; ++d) EXPECT_GE(seen[static_cast<std::size_t>(d)], 2) << "difficulty " << d;
  EXPECT_EQ(entries[page.back().entry].difficulty, 4);

  // Fewer maps than places: all of them; none at all: an empty page.
  EXPECT_EQ(OrderPage({entries.begin(), entries.begin() + 3}, 10).size(), 3u);
  EXPECT_TRUE(OrderPage({}, 10).empty());
}

}  // namespace
}  // namespace gb::gen
