#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "level_fixture.hpp"
#include "session/replay_session.hpp"

namespace gb::testing {
namespace {

TEST(Replay, WalksAndPushesOnOpenGround) {
  MapData m = MakeMap({.blocks = {"..........", "..1......."}, .tanks = {"..........", "1........."}});
  m.infinitegas = false;
  m.startinggas = 5;
  ReplayResult r = RunReplay(m, "RRR");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outcome, "playing");
  // R turns (the tank starts facing up), R moves, R pushes the crate.
  EXPECT_EQ(r.player.x, 2);
  EXPECT_EQ(r.player.facing, 2);
  EXPECT_EQ(r.moves, 2);
  EXPECT_EQ(r.gas, 3);
  ASSERT_EQ(r.objects.size(), 2u);
  // Child order is cell order: the tank's cell (0, 0) comes first.
  EXPECT_EQ(r.objects[0].tag, "Tank");
  EXPECT_EQ(r.objects[0].code, 1);
  EXPECT_EQ(r.objects[1].tag, "Block");
  EXPECT_EQ(r.objects[1].code, 1);
  EXPECT_EQ(r.objects[1].x, 3);
}

}  // namespace
}  // namespace gb::testing

namespace gb::testing {
namespace {

TEST(Replay, ConveyorHoldingABlockAgainstAWallStillSettles) {
  MapData m = MakeMap({.grounds = {"iii...", "......"}, .walls = {"...1..", "......"},
                       .blocks = {"1.....", "......"}, .tanks = {"......", "1....."}});
  ReplayResult r = RunReplay(m, "R.R");
  ASSERT_EQ(r.error, "");
  EXPECT_LT(r.frames, 40);
  EXPECT_EQ(r.player.x, 1);
  EXPECT_EQ(r.objects[1].x, 2) << "the crate rode to the wall and stays there";
  ReplayResult again = RunReplay(m, "R.R");
  EXPECT_EQ(again.frames, r.frames) << "the same input gives the same output";
  EXPECT_EQ(again.grounds, r.grounds);
}

TEST(Replay, ErrorsAreReportedNotPlayed) {
  MapData m = MakeMap({.tanks = {"1....."}});
  EXPECT_EQ(RunReplay(m, "RX").error, "unknown action letter 'X'");
  EXPECT_EQ(RunReplay("/nonexistent/map.gsv", "R").error,
            "cannot read the map /nonexistent/map.gsv: there is no such file");
}

}  // namespace
}  // namespace gb::testing

namespace gb::testing {
namespace {

// The map file as the level screen gets it.
MapData ExampleMap(const std::string& name) {
  std::ifstream in(std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/" + name + ".txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MapData m;
  std::string why;
  if (std::optional<MapFormat> f = MapText::Parse(text, &why)) m.CopyFrom(*f);
  return m;
}

std::string Describe(const ReplayResult& r, uint64_t frames) {
  std::ostringstream out;
  out << r.outcome << " m" << r.moves << " s" << r.shots << " g" << r.gas << " e" << r.energy << " en" << r.enemies
      << " b" << r.beacons << " p" << r.player.x << "," << r.player.y << "," << r.player.facing << r.player.active
      << " f" << frames << " " << r.error << "\n";
  for (int g : r.grounds) out << g << ",";
  for (int w : r.walls) out << w << ",";
  for (const ReplayObject& o : r.objects) out << " " << o.tag << o.code << "@" << o.x << "," << o.y << o.active;
  return out.str();
}

// The replay plays the board without its widgets; the level screen puts its
// panel over the same board. Letter for letter, frame for frame, through
// victories, defeats and undos, both must end on the same board.
TEST(Replay, PlaysTheBoardAsTheLevelScreenDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"duel", "RRFFUULL"},       // a defeat
      {"duel", "RRFFUULLZ.UF"},   // undone, and played on
      {"bomb", "UUFZRRF"},        // a victory after an undo
      {"mirrors", "FFZZYF"},      // undo and redo
      {"mirrors", "FPFZPF"},      // paused between shots
      {"showcase", "DDRRF"},
  };
  for (const auto& [name, actions] : cases) {
    SCOPED_TRACE(std::string(name) + " " + actions);
    const MapData map = ExampleMap(name);
    ASSERT_GT(map.sizeX, 0);
    const ReplayResult replayed = RunReplay(map, actions);

    LevelHost level(map);
    std::string error;
    for (const char letter : std::string(actions)) {
      ASSERT_TRUE(level.Settle());
      const ActionResult given = GiveAction(level.scene(), letter, &error);
      ASSERT_NE(given, ActionResult::Error) << error;
      if (given == ActionResult::Skipped) continue;
      level.ForgetSettled();
      level.Step();
    }
    ASSERT_TRUE(level.Settle());
    EXPECT_EQ(Describe(ReadBoard(level.scene()), level.host().engine().frameCount()),
              Describe(replayed, static_cast<uint64_t>(replayed.frames)));
  }
}

// P pauses and a second P resumes; a paused board settles, and what the
// pause refuses in play it refuses here.
TEST(Replay, PauseByLetter) {
  const MapData m = MakeMap({.tanks = {"1....."}});
  struct Case {
    const char* actions;
    int x;  // where the tank ends (it starts at 0 facing up; R turns, then steps)
    int moves;
  };
  const Case cases[] = {
      {"RRP", 1, 1},       // ends paused
      {"RPRPR", 1, 1},     // the step while paused is refused, the one after is taken
      {"RRPZ", 1, 1},      // no undo while paused
      {"RRPZPZ", 0, 0},    // resumed, then undone
      {"PPPP.RR", 1, 1},
  };
  for (const Case& c : cases) {
    const ReplayResult r = RunReplay(m, c.actions);
    EXPECT_EQ(r.error, "") << c.actions;
    EXPECT_EQ(r.player.x, c.x) << c.actions;
    EXPECT_EQ(r.moves, c.moves) << c.actions;
  }
}

TEST(Replay, AMapWithoutAPlayerTankIsNotPlayed) {
  EXPECT_EQ(RunReplay(MakeMap({.tanks = {"2....."}}), "R").error, "map has no player tank");
  EXPECT_EQ(RunReplay(MakeMap({.tanks = {"......"}}), "").error, "map has no player tank");
}

// Without widgets the pause menu is still a fact of the board: it opens and
// closes as on the screen, and the tank waits while it is open.
TEST(Replay, ThePauseMenuOpensAndClosesWithoutWidgets) {
  ReplaySession session;
  ASSERT_TRUE(session.Install(MakeMap({.tanks = {"1....."}}), nullptr));
  session.Open();
  ASSERT_TRUE(session.Settle());
  MapPlayer& board = *session.scene().FindObjectOfType<MapPlayer>();
  board.Pause();
  EXPECT_TRUE(board.paused);
  EXPECT_FALSE(session.DrivenTank()->AcceptsActions());
  board.Pause();
  EXPECT_FALSE(board.paused);
  EXPECT_TRUE(session.DrivenTank()->AcceptsActions());
}

// Opening the level again starts a new board: settling waits for it to be
// set up and settled, whatever the board before had reached.
TEST(Replay, ASecondOpenSettlesTheNewBoard) {
  ReplaySession session;
  ASSERT_TRUE(session.Install(MakeMap({.tanks = {"1....."}}), nullptr));
  session.Open();
  ASSERT_TRUE(session.Settle());
  session.Open();
  const int64_t before = session.frames();
  ASSERT_TRUE(session.Settle());
  EXPECT_GE(session.frames(), before + 2);
  ASSERT_NE(session.DrivenTank(), nullptr);
  EXPECT_TRUE(session.DrivenTank()->AcceptsActions());
}

TEST(Replay, AFolderIsNoMap) {
  EXPECT_EQ(RunReplay(std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples", "R").error,
            "cannot read the map " + std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples: it is a folder");
}

}  // namespace
}  // namespace gb::testing
