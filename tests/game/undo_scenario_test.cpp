// Undo and redo on the real level-player screen: what comes back after
// pushes, shots, explosions, thawing and beacons, the counts shown, and the
// reactions held back until the next action.

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "outcome_level.hpp"
#include "movement/block_mover.hpp"

using namespace gb;
using namespace gbtest;

namespace {

MapData Open(int sx = 10, int sy = 10) {
  MapData m = BlankMap(sx, sy);
  At(m).tank(1, 1) = tank::kPlayer;
  return m;
}

}  // namespace

TEST(UndoScenario, ThreeMovesUndoUndoRedoRedo) {
  OutcomeLevel level(Open());
  const BoardPicture start = level.Picture();
  level.Play("UUU");
  ASSERT_EQ(level.tank().gameObject()->position().y, 4);
  const BoardPicture afterThird = level.Picture();
  EXPECT_EQ(level.UndoText(), "x3");
  EXPECT_EQ(level.RedoText(), "x0");

  level.Play("Z");
  EXPECT_EQ(level.tank().gameObject()->position().y, 3);
  EXPECT_EQ(level.board().moves, 2);
  EXPECT_EQ(level.UndoText(), "x2");
  EXPECT_EQ(level.RedoText(), "x1");  // the third move can come back
  level.Play("Z");
  EXPECT_EQ(level.tank().gameObject()->position().y, 2);
  EXPECT_EQ(level.UndoText(), "x1");
  EXPECT_EQ(level.RedoText(), "x2");
  level.Play("Y");
  EXPECT_EQ(level.tank().gameObject()->position().y, 3);
  EXPECT_EQ(level.UndoText(), "x2");
  EXPECT_EQ(level.RedoText(), "x1");
  level.Play("Y");  // the board after the third move
  EXPECT_EQ(level.Picture(), afterThird);
  EXPECT_EQ(level.board().moves, 3);
  EXPECT_EQ(level.UndoText(), "x3");
  EXPECT_EQ(level.RedoText(), "x0");
  level.Play("Y");  // nothing left to redo
  EXPECT_EQ(level.Picture(), afterThird);

  level.Play("ZZZZZ");  // past the start: clamped
  EXPECT_EQ(level.Picture(), start);
  EXPECT_EQ(level.UndoText(), "x0");
  EXPECT_EQ(level.RedoText(), "x3");
}

TEST(UndoScenario, UndoBeforeAnyActionChangesNothing) {
  OutcomeLevel level(Open());
  const BoardPicture start = level.Picture();
  level.Play("ZY");
  EXPECT_EQ(level.Picture(), start);
  EXPECT_EQ(level.UndoText(), "x0");
  EXPECT_EQ(level.RedoText(), "x0");
  EXPECT_TRUE(level.board().dontValidate);  // still set by the requests
}

TEST(UndoScenario, PushIntoWaterComesBack) {
  struct Case {
    const char* name;
    int block;  // sinks, or makes a bridge
    int groundAfter;
  };
  const Case cases[] = {{"crate sinks", 1, ground::kWater}, {"bridge crate", 4, ground::kLightBlockBridge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = Open();
    At(m).block(1, 2) = c.block;
    At(m).ground(1, 3) = ground::kWater;
    OutcomeLevel level(m);
    const BoardPicture before = level.Picture();
    level.Play("U");
    const int water = m.Index(1, 3);
    EXPECT_EQ(level.Picture().r.grounds[static_cast<std::size_t>(water)], c.groundAfter);
    EXPECT_EQ(level.ObjectAt(1, 3, "Block"), nullptr);  // sunk or become the bridge
    level.Play("Z");
    EXPECT_EQ(level.Picture(), before);
    ASSERT_NE(level.ObjectAt(1, 2, "Block"), nullptr);
    // The cell animates as water again.
    const auto& wm = level.board().cells->waterMap;
    EXPECT_EQ(std::count(wm.begin(), wm.end(), Vec3i{1, 3, 0}), 1);
  }
}

TEST(UndoScenario, ShotTurretAndBrokenWallComeBack) {
  MapData m = Open();
  At(m).wall(1, 3) = wall::kBreakablePlain;
  At(m).tank(1, 6) = tank::kNeutralTurret;
  m.turretInfo1 = m.turretInfo2 = m.turretInfo3 = m.turretInfo4 = {0};
  OutcomeLevel level(m);
  TileLayer& walls = *level.board().tilemaps[1];
  const TileId wallTile = walls.GetTile({1, 3});
  ASSERT_NE(wallTile, 0);
  const BoardPicture start = level.Picture();

  level.Play("F");
  ASSERT_EQ(level.Picture().r.walls[static_cast<std::size_t>(m.Index(1, 3))], 0);
  EXPECT_EQ(walls.GetTile({1, 3}), 0);
  const BoardPicture wallGone = level.Picture();
  level.Play("F");
  ASSERT_EQ(level.ObjectAt(1, 6, "Turret"), nullptr) << "the turret is destroyed";

  level.Play("Z");
  EXPECT_EQ(level.Picture(), wallGone);
  EXPECT_NE(level.ObjectAt(1, 6, "Turret"), nullptr);
  level.Play("Z");
  EXPECT_EQ(level.Picture(), start);
  EXPECT_EQ(walls.GetTile({1, 3}), wallTile);
  EXPECT_EQ(level.board().shots, 0);
}

TEST(UndoScenario, ExplosionChainComesBack) {
  MapData m = Open(12, 10);
  for (int x = 3; x <= 5; ++x) At(m).block(x, 5) = block::kRedBomb;
  At(m).ground(5, 6) = ground::kDarkGround;
  At(m).tank(1, 5) = tank::kPlayer;
  At(m).tank(1, 1) = 0;
  // Facing up at the start: turn right first (free), then fire along the row.
  OutcomeLevel level(m);
  level.Play("R");
  const BoardPicture before = level.Picture();
  level.Play("F");
  int bombsLeft = 0;
  for (const ReplayObject& o : level.Picture().r.objects)
    if (o.code == block::kRedBomb && o.active) ++bombsLeft;
  ASSERT_EQ(bombsLeft, 0) << "the chain took every bomb";
  ASSERT_NE(level.Picture().r.grounds, before.r.grounds) << "the blasts changed the ground";
  level.Play("Z");
  EXPECT_EQ(level.Picture(), before);
  EXPECT_FALSE(level.board().inputLocked);
  EXPECT_FALSE(level.board().queuedNewExplosion);
}

TEST(UndoScenario, ThawedTankLeavesTheBoard) {
  MapData m = Open();
  At(m).block(1, 2) = block::kFrozenFriendlyTank;
  At(m).ground(2, 4) = ground::kLava;
  OutcomeLevel level(m);
  const std::size_t objectsBefore = level.Picture().r.objects.size();
  const BoardPicture before = level.Picture();
  level.Play("U");  // pushed next to the lava, it thaws
  const BoardPicture thawed = level.Picture();
  ASSERT_GT(thawed.r.objects.size(), objectsBefore);
  ASSERT_TRUE(thawed.r.objects.back().active);
  EXPECT_EQ(thawed.r.objects.back().tag, "Tank");
  level.Play("Z");
  const BoardPicture after = level.Picture();
  EXPECT_FALSE(after.r.objects.back().active);
  // Everything the snapshot held is back as it was.
  for (std::size_t i = 0; i < objectsBefore; ++i) {
    EXPECT_EQ(after.r.objects[i].x, before.r.objects[i].x);
    EXPECT_EQ(after.r.objects[i].y, before.r.objects[i].y);
    EXPECT_EQ(after.r.objects[i].active, before.r.objects[i].active);
  }
}

TEST(UndoScenario, BeaconStateComesBack) {
  MapData m = Open();
  At(m).tank(3, 1) = tank::kBeacon;  // enemy beacons, lit at the start
  At(m).tank(8, 8) = tank::kBeacon;
  OutcomeLevel level(m);
  ASSERT_EQ(level.board().beacons, 2);
  level.Play("R");  // a turn: free, no snapshot
  const BoardPicture before = level.Picture();
  level.Play("R");  // next to the first beacon: it goes out
  ASSERT_EQ(level.board().beacons, 1);
  level.Play("Z");
  EXPECT_EQ(level.Picture(), before);
  EXPECT_EQ(level.board().beacons, 2);
  EXPECT_NE(level.panel().beaconsAmount->text.find('2'), std::string::npos);
}

TEST(UndoScenario, ConveyorsWaitForTheNextAction) {
  // A crate on a conveyor held against a second crate that the undo's
  // aftermath takes away: it must not ride until the player acts again.
  MapData m = Open();
  At(m).ground(4, 5) = ground::kConveyorRight;
  At(m).block(4, 5) = 1;
  At(m).block(5, 5) = 2;  // heavy, held in place
  OutcomeLevel level(m);
  level.Play("U");
  level.Play("Z");
  ASSERT_TRUE(level.board().dontValidate);
  GameObject* holder = nullptr;
  for (GameObject* o : level.board().gameObject()->children())
    if (RoundToCell(o->position()) == Vec2i{5, 5}) holder = o;
  ASSERT_NE(holder, nullptr);
  holder->SetActive(false);
  level.Step(60);
  EXPECT_NE(level.ObjectAt(4, 5, "Block"), nullptr) << "the conveyor waits";
  EXPECT_TRUE(level.board().dontValidate);
  level.Play("U");
  EXPECT_EQ(level.ObjectAt(4, 5, "Block"), nullptr) << "the next move sets it going";
}

TEST(UndoScenario, ReplayLettersZAndY) {
  MapData m = Open();
  At(m).ground(1, 5) = ground::kWater;
  struct Case {
    const char* actions;
    const char* outcome;
    int y, moves;
    bool active;
  };
  const Case cases[] = {
      {"UUZZY", "playing", 2, 1, true},
      {"UUZY", "playing", 3, 2, true},  // the move just undone comes back
      {"UUUZZYY", "playing", 4, 3, true},
      {"UUZUY", "playing", 3, 2, true},  // a new move drops the undone one
      {"UUUUZ", "playing", 4, 3, true},  // into the water, then back out of the defeat
      {"UUUUZY", "playing", 4, 3, true},  // a lost board is not kept for a redo
      {"UUUU", "defeat", 5, 4, false},
      {"UUUUZUUUU", "defeat", 5, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    ReplayResult r = RunReplay(m, c.actions);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.player.y, c.y);
    EXPECT_EQ(r.moves, c.moves);
    EXPECT_EQ(r.player.active, c.active);
  }
}

TEST(UndoScenario, AnUnsettledBoardIsNotKeptForARedo) {
  // The crate pushed onto the ice is still sliding when undo comes: the
  // board as shown then is no place to come back to.
  MapData m = Open();
  At(m).block(1, 2) = 1;
  for (int y = 3; y <= 8; ++y) At(m).ground(1, y) = ground::kWhiteIce;
  OutcomeLevel level(m);
  const BoardPicture before = level.Picture();
  level.Act('U');  // gives the move and steps one frame: the crate slides on
  ASSERT_FALSE(level.board().slidingBlocks.empty());
  level.board().UndoMove(-1);
  level.Settle();
  EXPECT_EQ(level.Picture(), before);
  EXPECT_EQ(level.RedoText(), "x0");
  level.Play("Y");
  EXPECT_EQ(level.Picture(), before) << "nothing to redo";

  // Once settled, the same move undone comes back whole.
  level.Play("U");
  const BoardPicture afterMove = level.Picture();
  level.Play("Z");
  EXPECT_EQ(level.RedoText(), "x1");
  level.Play("Y");
  EXPECT_EQ(level.Picture(), afterMove);
  EXPECT_TRUE(level.board().dontValidate) << "a redo holds the board's reactions back like an undo";
}

TEST(UndoScenario, FiftySnapshotsAndAFullHistoryStepIntoKeepsTheOldest) {
  OutcomeLevel level(Open());
  // Up and down the column until 60 moves are made (turns are free).
  char way = 'U';
  while (level.board().moves < 60) {
    const float y = level.tank().gameObject()->position().y;
    if (y >= 7) way = 'D';
    if (y <= 1) way = 'U';
    level.Act(way);
  }
  level.Settle();
  ASSERT_EQ(level.board().moves, 60);
  EXPECT_EQ(level.UndoText(), "x50");

  // Ten back, then a new action: a full history keeps its oldest state.
  for (int i = 0; i < 10; ++i) level.Act('Z');
  ASSERT_EQ(level.board().moves, 50);
  EXPECT_EQ(level.UndoText(), "x40");
  level.Play("R");  // a turn, free
  level.Play("R");
  ASSERT_EQ(level.board().moves, 51);
  EXPECT_EQ(level.UndoText(), "x41");
  EXPECT_EQ(level.RedoText(), "x0");
  int undos = 0;
  while (level.board().undo.history.currentState > 0) {
    level.Act('Z');
    ++undos;
  }
  EXPECT_EQ(undos, 41);
  EXPECT_EQ(level.board().moves, 10) << "back to the oldest state kept: before move 11";
}

TEST(UndoScenario, SavedScreenKeepsItsHistory) {
  OutcomeLevel level(Open());
  level.Play("UUU");
  std::string why;
  auto saved = level.scene().Save(&why);
  ASSERT_TRUE(saved) << why;
  level.Play("ZZ");
  ASSERT_EQ(level.board().moves, 1);
  level.scene().Restore(*saved);
  EXPECT_EQ(level.board().moves, 3);
  EXPECT_EQ(level.board().undo.history.size(), 3);
  level.Play("Z");
  EXPECT_EQ(level.board().moves, 2);
  EXPECT_EQ(level.tank().gameObject()->position().y, 3);
  EXPECT_EQ(level.UndoText(), "x2");
}
