// Random play with undos and redos: every undo to the state before action k
// shows exactly the board that was seen before action k, and every redo the
// board seen before the next one, or, one step behind the end, the board as
// it was when the first undo left the end (unless the level was lost then);
// and the line of actions kept with the board shown replays to it.

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "data/codes.hpp"
#include "outcome_level.hpp"

using namespace gb;
using namespace gbtest;

namespace {

MapData Terrain() {
  MapData m = BlankMap(12, 12);
  At a{m};
  a.tank(2, 2) = tank::kPlayer;
  for (int x = 4; x <= 8; ++x) a.ground(x, 6) = ground::kWater;
  for (int y = 1; y <= 5; ++y) a.ground(9, y) = ground::kConveyorUp;
  for (int x = 2; x <= 6; ++x) a.ground(x, 9) = ground::kWhiteIce;
  a.ground(7, 9) = ground::kWhiteCrackedIce;
  a.ground(1, 10) = ground::kLava;
  a.block(3, 3) = 1;
  a.block(4, 4) = 4;  // bridge crate
  a.block(5, 3) = 2;  // heavy
  a.block(6, 5) = 3;  // floats
  a.block(8, 2) = 1;
  a.block(3, 8) = 1;
  a.block(2, 7) = block::kFrozenFriendlyTank;
  a.wall(6, 1) = wall::kMetal;
  a.wall(1, 5) = wall::kRusty;
  m.infinitegas = false;
  m.startinggas = 40;
  return m;
}

MapData Combat() {
  MapData m = BlankMap(12, 12);
  At a{m};
  a.tank(2, 2) = tank::kPlayer;
  a.tank(2, 9) = tank::kEnemyBot;
  a.tank(9, 2) = tank::kEnemyBot;
  a.tank(6, 6) = tank::kBeacon;
  a.tank(9, 9) = tank::kBeaconOther;
  a.tank(5, 10) = tank::kNeutralTurret;
  m.turretInfo1 = m.turretInfo2 = m.turretInfo3 = m.turretInfo4 = {0};
  a.block(5, 2) = block::kRedBomb;
  a.block(6, 3) = block::kRedBomb;
  a.block(4, 7) = block::kYellowBomb;
  a.block(7, 8) = block::kIceBomb;
  a.block(3, 5) = 8;  // glass: a laser breaks it
  a.wall(2, 5) = wall::kBreakablePlain;
  a.wall(8, 5) = wall::kMetalMirror0;
  a.wall(5, 5) = wall::kGate;
  a.ground(7, 7) = ground::kWater;
  m.infiniteenergy = false;
  m.startingenergy = 15;
  return m;
}

void RandomPlay(const MapData& map, uint32_t seed, int letters) {
  OutcomeLevel level(map);
  std::mt19937 rng(seed);
  const std::string alphabet = "DURLFDURLFDURLFZZY";
  std::vector<BoardPicture> seen;     // the board before each recorded action
  std::optional<BoardPicture> kept;  // the board after the latest one, once undone
  int pos = 0;                        // snapshots behind the board as shown
  int top = 0;                        // snapshots up to the latest action
  for (int i = 0; i < letters; ++i) {
    level.Settle();
    if (level.Won()) return;
    const char c = alphabet[rng() % alphabet.size()];
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " letter " << i << " " << c);
    const BoardPicture before = level.Picture();
    const int requests = level.board().undo.newMoveRequests;
    const bool defeated = level.Defeated();
    if (defeated && c != 'Z') continue;
    level.Act(c);
    if (c == 'Z' || c == 'Y') {
      const bool moves = c == 'Z' ? pos > 0 : (pos + 1 <= top - 1 || (pos + 1 == top && kept));
      if (!moves) {
        EXPECT_EQ(level.Picture(), before) << "nothing to step to";
        continue;
      }
      if (c == 'Z' && pos == top) {
        kept.reset();
        if (!defeated) kept = before;
      }
      pos += c == 'Z' ? -1 : 1;
      ASSERT_EQ(level.Picture(), pos == top ? *kept : seen[static_cast<std::size_t>(pos)]);
      // The line kept with the board shown replays to it from the start:
      // what a hint searches on from.
      OutcomeLevel replayed(map);
      replayed.Play(level.board().playedLine);
      EXPECT_EQ(replayed.Picture(), level.Picture()) << level.board().playedLine;
    } else if (level.board().undo.newMoveRequests != requests) {
      seen.resize(static_cast<std::size_t>(pos));
      seen.push_back(before);
      kept.reset();
      top = ++pos;
      ASSERT_LT(top, MoveHistory::MAX_UNDOS) << "keep runs inside the history";
    }
  }
}

}  // namespace

TEST(UndoProperty, RandomPlayOnTerrain) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) RandomPlay(Terrain(), seed, 60);
}

TEST(UndoProperty, RandomPlayWithCombat) {
  for (uint32_t seed : {11u, 12u, 13u, 14u}) RandomPlay(Combat(), seed, 60);
}
