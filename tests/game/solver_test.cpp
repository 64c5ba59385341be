#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "level_fixture.hpp"
#include "movement/tank_controller.hpp"
#include "session/replay.hpp"
#include "session/replay_session.hpp"
#include "solver/solver.hpp"
#include "solver/state_key.hpp"

namespace gb::testing {
namespace {

// Codes used below: grounds 1 water, a white ice; walls 1 metal, 7 a mirror
// that sends a laser going up to the right; blocks 1 crate, 4 bridge crate;
// tanks 1 the player (starts facing up), 2 an enemy tank.

struct Known {
  const char* name;
  Layers layers;
  int moves, shots;
};

// Maps with a known best win. Enemy tanks look and fire along all four
// lines, so each map hides its enemy behind a mirror or a wall.
const Known kKnown[] = {
    {"straight shot: the tank faces its target", {.tanks = {"..2.", "....", "....", "..1."}}, 0, 1},
    {"mirror bounce after one step",
     // Firing up from the start hits nothing; one step right puts the tank
     // under the mirror, which turns the laser towards the enemy.
     {.walls = {"......", ".7....", "......", "......"}, .tanks = {"......", ".....2", "......", "1....."}},
     1,
     1},
    {"bridge crate pushed onto ice",
     // The crate slides over the ice into the water and bridges it; the tank
     // slides after it, steps off and fires up the shaft to the mirror.
     {.grounds = {"........", "........", "........", "........", "..aaa1.."},
      .walls = {"1111117.", "111111.1", "111111.1", "111111.1", ".......1"},
      .blocks = {"........", "........", "........", "........", ".4......"},
      .tanks = {".......2", "........", "........", "........", "1......."}},
     3,
     1},
    {"two tanks of the player's kind: the controls drive the first one made",
     // The first, at the bottom, must turn right to fire at the enemy; the
     // other one, walled in at the top, is the board's player tank.
     {.walls = {"111.", "1.1.", "111.", "....", "...."}, .tanks = {"....", ".1..", "....", "....", "1..2"}},
     0,
     1},
};

TEST(Solver, FindsTheKnownBestWinAndItWinsUnderReplay) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.name);
    MapData map = MakeMap(k.layers);
    SolverResult r = Solve(map);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.verdict, SolverResult::Verdict::Solvable);
    EXPECT_EQ(r.moves, k.moves);
    EXPECT_EQ(r.shots, k.shots);
    EXPECT_GT(r.states, 0u);
    ReplayResult replay = RunReplay(map, r.actions);
    EXPECT_EQ(replay.outcome, "victory") << r.actions;
    EXPECT_EQ(replay.moves, k.moves);
    EXPECT_EQ(replay.shots, k.shots);
  }
}

TEST(Solver, AnswersFalseWhenNoWinIsReachable) {
  // Every cell from which the tank could fire at the enemy lies in its line
  // of sight, and it fires first.
  MapData open = MakeMap({.tanks = {"......", "...2..", "......", "......", "1....."}});
  SolverResult r = Solve(open);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.verdict, SolverResult::Verdict::Unsolvable);
  EXPECT_EQ(r.actions, "");
  // The bridge map with a light crate, which sinks instead of bridging: the
  // far side stays out of reach.
  Layers layers = kKnown[2].layers;
  layers.blocks.back() = ".1......";
  SolverResult s = Solve(MakeMap(layers));
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(s.verdict, SolverResult::Verdict::Unsolvable);
}

TEST(Solver, LimitsAnswerUnknownAndBoundTheStoredStates) {
  MapData map = MakeMap({.tanks = {"......", "...2..", "......", "......", "1....."}});
  SolverResult r = Solve(map, {.maxStates = 5, .seconds = 60});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.verdict, SolverResult::Verdict::Unknown);
  EXPECT_LE(r.stored, 5u);
  EXPECT_FALSE(r.stopReason.empty());
}

TEST(Solver, StatesReachedByTurnsArePlayedBackToTheSameBoard) {
  // States reached by turns keep no saved screen and are played again from
  // the state they were turned from; on a board where enemies, sliding
  // crates, ice and mirrors all act, every one of them must come back with
  // its own key (the solver reports an error when one does not).
  MapData map = MakeMap({.grounds = {"........", "..aa....", "........", "........", "........", "........"},
                         .walls = {"........", ".7....1.", "........", "...1....", "......7.", "........"},
                         .blocks = {"........", "........", "..1.....", "........", ".1..1...", "........"},
                         .tanks = {".......2", "........", "........", "2.......", "........", "...1...."}});
  SolverResult r = Solve(map, {.maxStates = 400, .seconds = 60});
  ASSERT_EQ(r.error, "");
  EXPECT_GT(r.states, 50u);
  EXPECT_LE(r.stored, 400u);
}

// A friendly turret, armoured on its left, pushed three cells by shots
// until its cannon looks up the shaft at the enemy. Branches that wreck the
// turret leave a wreck where it stood; restoring another branch's board must
// take that wreck away, or it blocks the pushes of every branch after it
// (the search then answered that no win exists, or a longer one).
constexpr const char* kArmourPlating = R"(gridbeam-map 1
size 12 10
infinitegas true
infiniteenergy true
legend grounds r rock
legend grounds s snow
legend walls # metal
legend tanks P player
legend tanks E enemy-tank
legend tanks U friendly-turret
grounds
s s s s s s s s s s s s
s s s s s s s s s s s s
s s s s s s s s s s s s
s s s s s s s s s s s s
s r r r r s s s s s s s
s s s s s s s s s s s s
s s s s s s s s s s s s
s s s s s s s s s s s s
s s s s s s s s s s s s
s s s s s s s s s s s s
walls
# # # # # # # # # # # #
# . . . . . . # . . . #
# . # # # # . # . # . #
# . # . . . . # . # . #
# . . . . . . . . . . #
# . # . . . . # # . . #
# . # # # # . . . . . #
# . . . . . . . . # . #
# . . . . . . . . . . #
# # # # # # # # # # # #
tanks
. . . . . . . . . . . .
. . . . . . . . E . . .
. . . . . . . . . . . .
. . . . . . . . . . . .
. . . . . U . . . . . .
. . . . . . . . . . . .
. . . . . . . . . . . .
. . . . . . . . . . . .
. . . . . . . . P . . .
. . . . . . . . . . . .
turret 5 5 cannon none none armor
)";

TEST(Solver, BranchesThatWreckATurretLeaveNothingBehindForTheOthers) {
  std::string why;
  const std::optional<MapFormat> text = MapText::Parse(kArmourPlating, &why);
  ASSERT_TRUE(text) << why;
  MapData map;
  map.CopyFrom(*text);
  // From the start, and from the board where the search went wrong: every
  // answer is the best win of 8 moves and 3 shots, and it replays.
  for (const char* prefix : {"", "LLLUUUUL", "LLLUUUULL"}) {
    SCOPED_TRACE(std::string("after '") + prefix + "'");
    const SolverResult r = SolveAfter(map, prefix);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.verdict, SolverResult::Verdict::Solvable);
    EXPECT_EQ(r.moves, 8);
    EXPECT_EQ(r.shots, 3);
    const ReplayResult replay = RunReplay(map, r.actions);
    EXPECT_EQ(replay.outcome, "victory") << r.actions;
  }
}

TEST(SolverSearch, InSlicesGivesWhatOneRunGivesAndLeavesTheGamesStateAlone) {
  // The busy board above: a search of many states, taken one state a slice.
  MapData map = MakeMap({.grounds = {"........", "..aa....", "........", "........", "........", "........"},
                         .walls = {"........", ".7....1.", "........", "...1....", "......7.", "........"},
                         .blocks = {"........", "........", "..1.....", "........", ".1..1...", "........"},
                         .tanks = {".......2", "........", "........", "2.......", "........", "...1...."}});
  const SolverLimits limits{.maxStates = 400, .seconds = 60};
  const SolverResult whole = Solve(map, limits);
  // What a screen that searches between its frames holds must come back
  // untouched after every slice.
  Data& game = Data::Instance();
  game.loadedCampaignMapID = 17;
  game.lastPlayerName = "Tess";
  SolverSearch search(map, limits);
  int slices = 0;
  double progress = 0;
  while (!search.Step(0)) {
    ++slices;
    EXPECT_EQ(game.loadedCampaignMapID, 17);
    EXPECT_EQ(game.lastPlayerName, "Tess");
    EXPECT_GE(search.progress(), progress);
    progress = search.progress();
  }
  EXPECT_GT(slices, 10);
  EXPECT_EQ(Data::Instance().loadedCampaignMapID, 17);
  const SolverResult& r = search.result();
  EXPECT_EQ(r.error, whole.error);
  EXPECT_EQ(r.verdict, whole.verdict);
  EXPECT_EQ(r.actions, whole.actions);
  EXPECT_EQ(r.states, whole.states);
  EXPECT_EQ(r.stored, whole.stored);
  EXPECT_EQ(search.progress(), 1);
  Data::Reset();
}

TEST(SolverSearch, CancelEndsItAtOnceAndAPrefixThatWinsAnswersAtOnce) {
  MapData open = MakeMap({.tanks = {"......", "...2..", "......", "......", "1....."}});
  SolverSearch search(open);
  EXPECT_FALSE(search.Step(0));
  search.Cancel();
  EXPECT_TRUE(search.done());
  EXPECT_TRUE(search.Step(1));
  EXPECT_EQ(search.result().verdict, SolverResult::Verdict::Unknown);
  EXPECT_EQ(search.result().stopReason, "cancelled");

  SolverSearch won(MakeMap(kKnown[0].layers), {}, "F");
  EXPECT_TRUE(won.done());
  EXPECT_EQ(won.result().verdict, SolverResult::Verdict::Solvable);
  EXPECT_EQ(won.result().actions, "F");
}

// The key of the board after playing `actions` on `map`.
StateKey KeyAfter(const MapData& map, const std::string& actions) {
  ReplaySession session;
  std::string why;
  EXPECT_TRUE(session.Install(map, &why)) << why;
  session.Open();
  EXPECT_TRUE(session.Settle());
  const std::string letters = "DURLF";
  for (char c : actions) {
    session.GiveAction(static_cast<int>(letters.find(c)));
    EXPECT_TRUE(session.Settle());
  }
  return StateKeyReader(session.scene()).Read();
}

TEST(ReplaySession, ATurnAtOnceLeavesWhatAPlayedTurnLeavesAndPlayGoesOnAlike) {
  // The search turns the tank at once instead of playing the letter. On a
  // board where enemies fire, crates slide on ice and mirrors turn shots,
  // both ways must give the same board, and the same after what follows.
  MapData map = MakeMap({.grounds = {"........", "..aa....", "........", "........", "........", "........"},
                         .walls = {"........", ".7....1.", "........", "...1....", "......7.", "........"},
                         .blocks = {"........", "........", "..1.....", "........", ".1..1...", "........"},
                         .tanks = {".......2", "........", "........", "2.......", "........", "...1...."}});
  ReplaySession atOnce, played;
  for (ReplaySession* s : {&atOnce, &played}) {
    std::string why;
    ASSERT_TRUE(s->Install(map, &why)) << why;
    s->Open();
    ASSERT_TRUE(s->Settle());
  }
  const std::string letters = "DURLF";
  int turns = 0;
  for (char c : std::string("LFUURFRRDLFLLUF")) {
    SCOPED_TRACE(std::string("letter ") + c);
    const int action = static_cast<int>(letters.find(c));
    const bool turn = action != 4 && action != atOnce.DrivenTank()->facing();
    if (turn) {
      ASSERT_TRUE(atOnce.TurnAtOnce(action));
      ++turns;
    } else {
      EXPECT_FALSE(atOnce.TurnAtOnce(action)) << "only a turn is taken at once";
      atOnce.GiveAction(action);
      ASSERT_TRUE(atOnce.Settle());
    }
    played.GiveAction(action);
    ASSERT_TRUE(played.Settle());
    ASSERT_EQ(StateKeyReader(atOnce.scene()).Read(), StateKeyReader(played.scene()).Read());
    ASSERT_EQ(ReadBoard(atOnce.scene()).outcome, ReadBoard(played.scene()).outcome);
  }
  EXPECT_GE(turns, 5);
  // A board still busy with a shot takes no turn at once, and is left as it was.
  atOnce.GiveAction(4);
  const StateKey busy = StateKeyReader(atOnce.scene()).Read();
  const int facing = atOnce.DrivenTank()->facing();
  EXPECT_FALSE(atOnce.TurnAtOnce((facing + 1) % 4));
  EXPECT_EQ(StateKeyReader(atOnce.scene()).Read(), busy);
}

TEST(StateKey, SameBoardSameKeyWhateverTheHistory) {
  // A crate pushed right and the tank walking back, against the same crate
  // pushed with a detour: the same board, reached in different numbers of
  // frames (so the enemy tanks' idle looking around and the random stream
  // differ too).
  MapData map = MakeMap({.walls = {"1.....", "......", "......"},
                         .blocks = {"......", "......", ".1...."},
                         .tanks = {"....2.", "......", "1....."}});
  const StateKey direct = KeyAfter(map, "RRLL");
  const StateKey detour = KeyAfter(map, "RRULLDDLUL");
  EXPECT_EQ(direct, detour);
}

TEST(StateKey, BoardsThatPlayOnDifferentlyGetDifferentKeys) {
  MapData map = MakeMap({.blocks = {"......", "......", ".1...."}, .tanks = {"......", "......", "1....."}});
  MapData finite = map;
  finite.infinitegas = false;
  finite.startinggas = 9;
  struct Case {
    const char* what;
    const MapData* map;
    const char *a, *b;
  };
  const Case cases[] = {
      {"facing", &map, "R", "L"},
      {"a crate's cell", &map, "RRLL", "RRRLLL"},
      // Walk out and back, or turn only: same cell and facing, less fuel.
      {"fuel", &finite, "UDD", "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(KeyAfter(*c.map, c.a), KeyAfter(*c.map, c.b));
  }
  // Fuel is the only difference in the last case: with unlimited fuel the
  // two histories are one state.
  EXPECT_EQ(KeyAfter(map, "UDD"), KeyAfter(map, "D"));
}

}  // namespace
}  // namespace gb::testing
