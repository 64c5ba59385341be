// Grading by the solver: the refusals, the dead-end share of the first
// moves, the mechanics a line touches, and the difficulty rule.

#include <gtest/gtest.h>

#include "data/map_rows.hpp"
#include "generator/difficulty.hpp"
#include "generator/grading.hpp"
#include "generator/line_trace.hpp"
#include "generator/mechanics.hpp"
#include "solver/solver.hpp"

namespace gb::gen {
namespace {

// Rows top first, one base-36 digit a cell. Codes used: grounds 1 water,
// a white ice, i conveyor right; walls 1 metal, 7 a mirror that turns a beam
// going up to the right; blocks 4 bridge crate; tanks 1 the player (facing
// up), 2 an enemy tank.
const MapRows kBounce{.walls = {"......", ".7....", "......", "......"},
                      .tanks = {"......", ".....2", "......", "1....."}};

MechanicSet Set(std::initializer_list<Mechanic> ms) {
  MechanicSet s;
  for (Mechanic m : ms) s.set(static_cast<std::size_t>(m));
  return s;
}

TEST(Grading, RefusesWhatIsNoPuzzleAndKeepsWhatIs) {
  struct Case {
    const char* name;
    MapRows rows;
    GradeLimits limits;
    Refusal refusal;
  };
  const Case cases[] = {
      {"the only enemy starts on water and sinks",
       {.grounds = {"....", "..1.", "....", "...."}, .tanks = {"....", "..2.", "....", "1..."}}, {}, Refusal::WonByNothing},
      {"the enemy straight ahead", {.tanks = {"..2.", "....", "....", "..1."}}, {}, Refusal::WonByOneShot},
      {"every firing cell is in the enemy's sight", {.tanks = {"......", "...2..", "......", "......", "1....."}},
       {}, Refusal::Unsolvable},
      {"the search stops at its limit", kBounce, {.maxStates = 2}, Refusal::Unfinished},
      {"one step, then a bounce", kBounce, {}, Refusal::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Grade g = GradeMap(MapFromRows(c.rows), c.limits);
    EXPECT_EQ(RefusalName(g.refusal), std::string(RefusalName(c.refusal))) << g.detail;
    EXPECT_EQ(g.kept(), c.refusal == Refusal::None);
  }
  const Grade kept = GradeMap(MapFromRows(kBounce), {});
  EXPECT_EQ(kept.line, "RRUF");
  EXPECT_EQ(kept.moves, 1);
  EXPECT_EQ(kept.shots, 1);
  EXPECT_GT(kept.states, 0u);
}

// The bounce map: the only win steps right and fires up. With unlimited
// fuel and energy, a shot that hits nothing and a step into the edge change
// nothing and are no first moves; every real one can still win. With fuel
// and energy for exactly the win, every first move but the right one spends
// what the win needs.
TEST(Grading, DeadEndShareOfTheFirstMoves) {
  MapData open = MapFromRows(kBounce);
  const Grade free = GradeMap(open, {});
  ASSERT_TRUE(free.kept()) << free.detail;
  std::vector<std::string> letters;
  for (const FirstMove& f : free.firstMoves) {
    letters.push_back(f.letters);
    EXPECT_EQ(f.fate, FirstMove::Fate::Winnable) << f.letters;
  }
  EXPECT_EQ(letters, (std::vector<std::string>{"U", "RR"}));
  EXPECT_EQ(free.deadEnds, 0);
  EXPECT_EQ(free.DeadEndShare(), 0.0);

  MapData tight = open;
  tight.infinitegas = tight.infiniteenergy = false;
  tight.startinggas = tight.startingenergy = 1;
  const Grade g = GradeMap(tight, {});
  ASSERT_TRUE(g.kept()) << g.detail;
  letters.clear();
  for (const FirstMove& f : g.firstMoves) {
    letters.push_back(f.letters);
    EXPECT_EQ(f.fate, f.letters == "RR" ? FirstMove::Fate::Winnable : FirstMove::Fate::DeadEnd) << f.letters;
  }
  EXPECT_EQ(letters, (std::vector<std::string>{"DF", "U", "F", "RR", "RF", "LF"}));
  EXPECT_EQ(g.deadEnds, 5);
  EXPECT_EQ(g.unknownFirstMoves, 0);
  EXPECT_DOUBLE_EQ(g.DeadEndShare(), 5.0 / 6.0);
  EXPECT_EQ(g.points.deadEnds, 4);

  // Too small a search to decide: unknown, and out of the share.
  const Grade unsure = GradeMap(tight, {.probeStates = 1});
  EXPECT_EQ(unsure.unknownFirstMoves, 5);
  EXPECT_EQ(unsure.deadEnds, 0);
}

TEST(Grading, AFirstMoveThatLosesIsADeadEnd) {
  // The bounce map with an enemy turret whose one cannon looks left along
  // the second row: stepping up walks into its fire. (Turrets are not
  // counted for the victory; the bounce still wins.)
  MapData m = MapFromRows(kBounce);
  m.tanks[static_cast<std::size_t>(m.Index(5, 1))] = 5;
  m.turretInfo1 = {2};
  m.turretInfo2 = {2};
  m.turretInfo3 = {2};
  m.turretInfo4 = {1};
  const Grade g = GradeMap(m, {});
  ASSERT_TRUE(g.kept()) << RefusalName(g.refusal) << " " << g.detail;
  ASSERT_EQ(g.firstMoves.size(), 2u);
  EXPECT_EQ(g.firstMoves[0].letters, "U");
  EXPECT_EQ(g.firstMoves[0].fate, FirstMove::Fate::Lost);
  EXPECT_EQ(g.firstMoves[0].states, 0u) << "a loss needs no search";
  EXPECT_EQ(g.firstMoves[1].fate, FirstMove::Fate::Winnable);
  EXPECT_EQ(g.deadEnds, 1);
}

// The bridge map: the tank pushes a bridge crate over ice into the water,
// slides after it, crosses the bridge and fires up a shaft to a mirror. A
// conveyor under a wall is on the map but never touched.
TEST(Grading, TheLineTouchesWhatItPlaysWith) {
  const MapData m = MapFromRows({.grounds = {"i.......", "........", "........", "........", "..aaa1.."},
                                 .walls = {"1111117.", "111111.1", "111111.1", "111111.1", ".......1"},
                                 .blocks = {"........", "........", "........", "........", ".4......"},
                                 .tanks = {".......2", "........", "........", "........", "1......."}});
  const Grade g = GradeMap(m, {});
  ASSERT_TRUE(g.kept()) << RefusalName(g.refusal) << " " << g.detail;
  EXPECT_EQ(g.moves, 3);
  EXPECT_EQ(g.shots, 1);
  EXPECT_EQ(MechanicNames(g.touched), MechanicNames(Set({Mechanic::Water, Mechanic::Ice, Mechanic::Bridge,
                                                         Mechanic::Mirror, Mechanic::BridgeCrate,
                                                         Mechanic::EnemyTank})));
  EXPECT_TRUE(g.onMap.test(static_cast<std::size_t>(Mechanic::Conveyor)));
  EXPECT_FALSE(g.touched.test(static_cast<std::size_t>(Mechanic::Conveyor)));

  // Played only part of the way, the line touches only what it reached.
  const LineTrace part = TraceLine(m, "RR");
  EXPECT_EQ(part.outcome, "playing");
  EXPECT_TRUE(part.touched.test(static_cast<std::size_t>(Mechanic::BridgeCrate)));
  EXPECT_FALSE(part.touched.test(static_cast<std::size_t>(Mechanic::Mirror)));
  EXPECT_FALSE(part.touched.test(static_cast<std::size_t>(Mechanic::EnemyTank)));
}

TEST(SolveAfter, SearchesOnFromTheBoardAPrefixLeaves) {
  const MapData m = MapFromRows(kBounce);
  // A step up first: from there one step right, under the mirror.
  const SolverResult up = SolveAfter(m, "U");
  ASSERT_EQ(up.verdict, SolverResult::Verdict::Solvable) << up.error;
  EXPECT_EQ(up.actions, "URRUF");
  EXPECT_EQ(up.moves, 2) << "the prefix's step counts";
  EXPECT_EQ(up.shots, 1);
  // A prefix that wins is its own answer.
  const SolverResult won = SolveAfter(m, "RRUF");
  EXPECT_EQ(won.verdict, SolverResult::Verdict::Solvable);
  EXPECT_EQ(won.actions, "RRUF");
  EXPECT_EQ(won.states, 0u);
  // No fuel left after the prefix: nothing can win any more.
  MapData oneStep = m;
  oneStep.infinitegas = false;
  oneStep.startinggas = 1;
  EXPECT_EQ(SolveAfter(oneStep, "U").verdict, SolverResult::Verdict::Unsolvable);
  EXPECT_NE(SolveAfter(m, "UX").error, "");
}

TEST(Difficulty, RuleOnATableOfMeasures) {
  struct Row {
    Measures m;
    int length, search, deadEnds, mechanics, difficulty;
  };
  const Row rows[] = {
      // moves shots states first dead mechanics
      {{2, 1, 40, 4, 0, 2}, 0, 0, 0, 0, 0},        // the goal and a mirror are no points
      {{5, 1, 149, 5, 0, 3}, 1, 0, 0, 1, 0},       // 6 long; 149 states is not yet 150; total 5
      {{8, 1, 150, 5, 0, 3}, 1, 1, 0, 1, 1},       // total 8: the first step
      {{8, 2, 800, 4, 1, 4}, 2, 2, 2, 2, 2},       // 25% dead ends; total 20
      {{12, 2, 3999, 8, 3, 5}, 2, 2, 2, 3, 2},     // 37%; total 22
      {{14, 2, 4000, 8, 4, 5}, 3, 3, 3, 3, 3},     // 50%; total 30
      {{20, 3, 15000, 6, 4, 6}, 4, 4, 4, 4, 4},    // 66%; total 40
      {{30, 5, 90000, 5, 5, 8}, 4, 4, 4, 4, 4},
      {{22, 0, 15000, 0, 0, 6}, 4, 4, 0, 4, 4},    // no first move: no dead ends; total 32
      {{21, 0, 14999, 0, 0, 6}, 3, 3, 0, 4, 3},    // one short of every step: total 26
      {{6, 0, 2000, 5, 5, 1}, 1, 2, 4, 0, 2},      // a trap alone: total 17
  };
  for (const Row& r : rows) {
    const DifficultyPoints p = RateDifficulty(r.m);
    SCOPED_TRACE(std::to_string(r.m.moves) + "+" + std::to_string(r.m.shots) + ", " + std::to_string(r.m.states) +
                 " states");
    EXPECT_EQ(p.length, r.length);
    EXPECT_EQ(p.search, r.search);
    EXPECT_EQ(p.deadEnds, r.deadEnds);
    EXPECT_EQ(p.mechanics, r.mechanics);
    EXPECT_EQ(p.total, 3 * r.length + 3 * r.search + 2 * r.deadEnds + 2 * r.mechanics);
    EXPECT_EQ(p.difficulty, std::min(4, p.total / 8));
    EXPECT_EQ(p.difficulty, r.difficulty);
  }
}

}  // namespace
}  // namespace gb::gen
