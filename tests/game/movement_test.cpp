/*
 * Plays small drawn boards to pin down what happens to objects that are pushed or carried over
 * ice, conveyors, water and lava, and which pushes are refused. Maps are built from rows of
 * characters, one character per cell, with the last row being y 0. A typical case lets the board
 * settle, has the tank at (0, 0) turn and push right, then reads back the cells, the ground codes
 * and the board's input lock. The last case skips the tank and calls a block's mover directly, to
 * control what happens within one frame.
 */
#include <gtest/gtest.h>

#include "level_fixture.hpp"
#include "rules/tank_ai.hpp"

namespace gb::testing {
namespace {

// The tank at (0, 0) turns right and steps once: whatever stands at (1, 0)
// is pushed along the bottom row.
Level& PushRight(Level& level) {
  level.Settle();
  level.Act(2);  // turn
  level.Act(2);  // move
  return level;
}

// Gives 0 for an empty cell, -1 for an object that is no block, such as a tank, and the block's
// code otherwise. A block that sank or burnt therefore reads as 0.
int ActiveAt(Level& level, int x, int y) {
  GameObject* o = level.At(x, y);
  if (!o) return 0;
  if (Block* b = o->GetComponent<Block>()) return b->blockIndex;
  return -1;
}

TEST(Movement, IceSlidesUntilTheLastIceOrIntoTheNextCell) {
  struct Case {
    const char* name;
    std::string grounds, walls, blocks;
    // Column where the pushed block must end. With ice on cells 2 to 4 that is 5, the first dry
    // cell, or 4 when a wall or another block holds cell 5.
    int restX;
  } cases[] = {
      {"enters the dry cell after the ice", "..aaa...", "........", ".1......", 5},
      {"stops on the last ice before a wall", "..aaa...", ".....1..", ".1......", 4},
      {"stops before another block", "..cca...", "........", ".1...1..", 4},
      {"heavy blocks slide too", "..aaa...", "........", ".2......", 5},
      {"runs to the board's edge", "..aaaaaa", "........", ".1......", 7},
      {"a conveyor redirects the slide", "..aj....", "........", ".1......", 3},
  };
  for (const Case& c : cases) {
    Level level(MakeMap({.grounds = {"........", c.grounds}, .walls = {"........", c.walls},
                         .blocks = {"........", c.blocks}, .tanks = {"........", "1......."}}));
    PushRight(level);
    // The pushed block is drawn in column 1, and its digit is also its blockIndex: '2' is expected
    // back as 2.
    const int code = c.blocks[1] - '0';
    // Ice at 2 leads onto the conveyor at 3, which carries upwards, so this block ends in row 1
    // and the row 0 check below cannot apply.
    if (std::string(c.name).find("conveyor") != std::string::npos) {
      EXPECT_EQ(ActiveAt(level, 3, 1), code) << c.name;  // carried up the conveyor
      continue;
    }
    EXPECT_EQ(ActiveAt(level, c.restX, 0), code) << c.name;
    EXPECT_TRUE(level.board().slidingBlocks.empty());
    EXPECT_FALSE(level.board().inputLocked);
  }
}

TEST(Movement, SlidingLocksInputOneCellPerFrame) {
  Level level(MakeMap({.grounds = {"..aaaa.."}, .blocks = {".1......"}, .tanks = {"1......."}}));
  level.Settle();
  level.Act(2);
  GameObject* crate = level.At(1, 0);
  ASSERT_NE(crate, nullptr);
  // Given directly and followed by single frames, so that the slide can be watched while it is
  // still running.
  level.controls().InstantAction(2);
  level.Step();  // the push: the crate enters (2, 0) on ice and starts sliding
  // (it may take its first slide step in the same frame, when it updates
  // after the tank)
  EXPECT_TRUE(level.board().inputLocked);
  EXPECT_FALSE(level.tank().AcceptsActions());
  // Either 2 or 3 here, depending on the update order within the push frame, so the loop counts
  // from the cell actually reached.
  int x = RoundToCell(crate->position()).x;
  EXPECT_GE(x, 2);
  while (x < 6) {
    level.Step();
    EXPECT_EQ(RoundToCell(crate->position()).x, x + 1);
    x = RoundToCell(crate->position()).x;
  }
  // Cell 6 is the first dry one after the ice on 2 to 5. Further frames must not move the crate,
  // and the input lock must be gone.
  level.Step(2);
  EXPECT_EQ(RoundToCell(crate->position()).x, 6);
  EXPECT_FALSE(level.board().inputLocked);
}

TEST(Movement, CrackedIceBreaksAndSinksWhatStopsOnIt) {
  Level level(MakeMap({.grounds = {"..b..."}, .walls = {"...1.."}, .blocks = {".1...."}, .tanks = {"1....."}}));
  // The wall at column 3 makes the crate stop on the cracked cell 2 instead of sliding across it.
  PushRight(level);
  EXPECT_EQ(level.Ground(2, 0), 1) << "the cracked ice broke into water";
  EXPECT_EQ(ActiveAt(level, 2, 0), 0) << "the crate stopped on the broken ice and sank";
}

TEST(Movement, ConveyorsCarryLightObjectsNotHeavyOnes) {
  Level level(MakeMap({.grounds = {"iii...", "iii...", "......"}, .walls = {"...1..", "......", "......"},
                       .blocks = {"1.....", "2.....", "......"}, .tanks = {"......", "......", "1....."}}));
  level.Settle();
  EXPECT_EQ(ActiveAt(level, 2, 2), 1) << "the crate rides to the wall and stays";
  EXPECT_EQ(ActiveAt(level, 0, 1), 2) << "the heavy crate stays";
  level.Step(30);
  EXPECT_EQ(ActiveAt(level, 2, 2), 1);
  EXPECT_TRUE(level.Settle(4)) << "a block held against a wall does not keep the board busy";
}

TEST(Movement, ConveyorCarriesTheTank) {
  Level level(MakeMap({.grounds = {"......", "j.....", "j....."}, .tanks = {"......", "......", "1....."}}));
  // No action is given: the conveyors at (0, 0) and (0, 1) alone lift the tank to the plain cell
  // (0, 2).
  level.Settle();
  EXPECT_EQ(RoundToCell(level.tank().gameObject()->position()), (Vec2i{0, 2}));
}

TEST(Movement, WaterSinksFloatsOrBridges) {
  struct Case {
    char block;
    bool stays;
    // Ground code expected at (2, 0) afterwards: 1 is still water, while blocks '4' and '6' are
    // used up and leave 8 and 17.
    int ground;
  } cases[] = {{'1', false, 1}, {'3', true, 1}, {'4', false, 8}, {'6', false, 17}, {'2', false, 1}};
  for (const Case& c : cases) {
    std::string blocks = ".?....";
    blocks[1] = c.block;
    Level level(MakeMap({.grounds = {"..1..."}, .blocks = {blocks}, .tanks = {"1....."}}));
    PushRight(level);
    EXPECT_EQ(ActiveAt(level, 2, 0), c.stays ? c.block - '0' : 0) << c.block;
    EXPECT_EQ(level.Ground(2, 0), c.ground) << c.block;
    // The water map has to agree with the ground code: a bridged cell must leave it, and a cell
    // that is still water must stay in it.
    auto& water = level.board().cells->waterMap;
    EXPECT_EQ(std::count(water.begin(), water.end(), Vec3i{2, 0, 0}) > 0, c.ground == 1) << c.block;
  }
}

TEST(Movement, TankSinksInWaterAndBurnsInLava) {
  for (char g : {'1', '2'}) {
    std::string grounds = ".?....";
    grounds[1] = g;
    Level level(MakeMap({.grounds = {grounds}, .tanks = {"1....."}}));
    PushRight(level);
    EXPECT_FALSE(level.tank().gameObject()->activeSelf()) << g;
  }
  Level level(MakeMap({.grounds = {"..2..."}, .blocks = {".a...."}, .tanks = {"1....."}}));
  PushRight(level);
  EXPECT_EQ(ActiveAt(level, 2, 0), 0) << "the red bomb burnt in the lava";
}

TEST(Movement, FrozenObjectsThawNextToLava) {
  // A frozen enemy tank pushed next to lava comes back as an enemy tank.
  Level level(MakeMap({.grounds = {"...2..", "......"}, .blocks = {"......", ".q...."}, .tanks = {"......", "1....."}}));
  // The push takes the block from (1, 0) to (2, 0). The lava is at (3, 1), so touching it
  // diagonally is enough to thaw.
  PushRight(level);
  GameObject* thawed = level.At(2, 0);
  ASSERT_NE(thawed, nullptr);
  EXPECT_EQ(thawed->tag, "Tank");
  ASSERT_NE(thawed->GetComponent<TankAI>(), nullptr);
  EXPECT_TRUE(thawed->GetComponent<TankAI>()->isEnemy);
  // Being flagged as an enemy is not enough; the thawed tank must also be in the rules' list of
  // enemy tanks.
  auto& list = level.rules().enemyTanks;
  EXPECT_NE(std::find(list.begin(), list.end(), thawed->GetComponent<TankAI>()), list.end());

  // At start: every frozen kind next to lava thaws into its own side, except
  // the frozen player tank, which stays frozen.
  struct Case {
    char block;
    // Tank code expected after thawing; 0 marks the kind that stays a block.
    int tank;
    bool enemy, bot;
  } cases[] = {{'q', 2, true, false}, {'r', 3, false, false}, {'s', 7, false, true},
               {'t', 9, true, true},  {'u', 7, false, true},  {'p', 0, false, false}};
  for (const Case& c : cases) {
    std::string blocks = "...?..";
    blocks[3] = c.block;
    Level l(MakeMap({.grounds = {"..2..."}, .blocks = {blocks}, .tanks = {"1....."}}));
    l.Settle();
    GameObject* o = l.At(3, 0);
    ASSERT_NE(o, nullptr) << c.block;
    if (c.tank == 0) {
      EXPECT_EQ(o->tag, "Block");
      continue;
    }
    ASSERT_EQ(o->tag, "Tank") << c.block;
    auto* ai = o->GetComponent<TankAI>();
    ASSERT_NE(ai, nullptr) << c.block;
    EXPECT_EQ(ai->isEnemy, c.enemy) << c.block;
    EXPECT_EQ(ai->isBot, c.bot) << c.block;
    // Seven characters cover "Tank ", a one-digit code and the space after it, as in "Tank 2 ".
    EXPECT_EQ(o->name.substr(0, 7), "Tank " + std::to_string(c.tank) + " ") << c.block;
  }
}

TEST(Movement, PushChains) {
  struct Case {
    const char* name;
    std::string blocks, tanks, walls;
    bool moves;
  } cases[] = {
      {"three light crates move together", ".111...", "1......", ".......", true},
      {"a heavy crate alone moves", ".2.....", "1......", ".......", true},
      {"light then heavy is refused", ".12....", "1......", ".......", false},
      {"heavy then light is refused", ".21....", "1......", ".......", false},
      {"a line ending at a beacon is refused", ".1.....", "1.8....", ".......", false},
      {"an anchored pillar refuses", ".7.....", "1......", ".......", false},
      {"a wall at the end refuses", ".11....", "1......", "...1...", false},
      {"the board's edge refuses", ".111111", "1......", ".......", false},
      {"a computer tank is pushed like a block", ".1.....", "1.2....", ".......", true},
      {"a turret alone moves, with a crate it does not", ".1.....", "1.4....", ".......", false},
  };
  for (const Case& c : cases) {
    MapData m = MakeMap({.walls = {c.walls}, .blocks = {c.blocks}, .tanks = {c.tanks}});
    if (std::string(c.tanks).find('4') != std::string::npos) {
      m.turretInfo1 = m.turretInfo2 = m.turretInfo3 = m.turretInfo4 = {0};
    }
    Level level(m);
    level.Settle();
    level.Act(2);
    // Read after the turn, so the difference is the push alone: 1 if it succeeds, 0 if it is
    // refused.
    const int before = level.board().moves;
    level.Act(2);
    EXPECT_EQ(RoundToCell(level.tank().gameObject()->position()).x, c.moves ? 1 : 0) << c.name;
    EXPECT_EQ(level.board().moves, before + (c.moves ? 1 : 0)) << c.name;
    // Holds either way: after a push the tank stands here, after a refusal the first block still
    // does.
    EXPECT_EQ(level.At(1, 0) != nullptr, true) << c.name;
    if (c.moves) {
      EXPECT_NE(level.At(2, 0), nullptr) << c.name;
    }
  }
}

TEST(Movement, ASecondEntryIntoACellInOneFrameIsRefused) {
  Level level(MakeMap({.blocks = {".1...."}, .tanks = {"1....."}}));
  level.Settle();
  GameObject* crate = level.At(1, 0);
  auto* mover = crate->GetComponent<BlockMover>();
  // Stands in for another object having entered (2, 0) during this frame.
  level.rules().occupiedCells.push_back({2, 0});
  mover->QueueMovement({1, 0}, true);
  EXPECT_EQ(RoundToCell(crate->position()), (Vec2i{1, 0}));
  level.Step();  // the rules controller empties the list
  // The same request now succeeds, and the position changes at once, with no frame in between.
  mover->QueueMovement({1, 0}, true);
  EXPECT_EQ(RoundToCell(crate->position()), (Vec2i{2, 0}));
  mover->QueueMovement({0, 0}, true);
  EXPECT_EQ(RoundToCell(crate->position()), (Vec2i{2, 0})) << "a (0, 0) request changes nothing";
}

}  // namespace
}  // namespace gb::testing
