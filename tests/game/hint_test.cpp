// The level player's hint: the press it shows is the start of a best win
// from the board the player sees, a win after it keeps no record and marks
// nothing solved, and the search runs a slice per frame.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "data/campaign_data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "hint_fixture.hpp"
#include "level_fixture.hpp"
#include "outcome_level.hpp"
#include "screens/level_player/level_texts.hpp"
#include "solver/next_action.hpp"

namespace gbtest {
namespace {

using gb::testing::AskHint;
using gb::testing::HintAnswer;
using gb::testing::KeepsBestWin;
using gb::testing::Letter;
using gb::testing::MakeMap;
using State = LevelHint::State;

constexpr int kUp = dir::kUp, kRight = dir::kRight, kLeft = dir::kLeft, kFire = dir::kFire;

TEST(HintPress, TheMoveOrShotAfterTheLineAndTheTurnItNeeds) {
  struct Case {
    const char* actions;  // as the search answers, turns shortened
    const char* line;     // played so far
    int startFacing, facingNow;
    std::optional<int> press;
  };
  const Case cases[] = {
      {"LLUULF", "", kUp, kUp, kLeft},        // a turn, then the move it turns for
      {"LFLUFUULFF", "", kUp, kUp, kLeft},    // a shot to the left: turn left first
      {"LFLUFUULFF", "LF", kUp, kLeft, kLeft},  // after the first shot: the move left
      {"F", "", kUp, kUp, kFire},
      // The line ended on a turn that the answer's shortening took away.
      {"UU", "L", kUp, kLeft, kUp},
      {"F", "L", kUp, kLeft, kUp},             // turn back up before the shot
      {"RRF", "RR", kUp, kRight, kFire},
      {"LF", "LF", kUp, kLeft, std::nullopt},  // nothing after the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " | " + c.actions);
    EXPECT_EQ(NextPress(c.actions, c.line, c.startFacing, c.facingNow), c.press);
  }
}

MapData Example(const std::string& name) {
  std::ifstream in(std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/" + name + ".txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  const std::optional<MapFormat> file = MapText::Parse(text, &why);
  EXPECT_TRUE(file) << why;
  MapData map;
  if (file) map.CopyFrom(*file);
  return map;
}

TEST(Hint, FromTheStartOfEachExampleMapItBeginsABestWin) {
  for (const char* name : {"mirrors", "bomb", "duel", "showcase"}) {
    SCOPED_TRACE(name);
    const MapData map = Example(name);
    const SolverResult best = Solve(map);
    ASSERT_EQ(best.verdict, SolverResult::Verdict::Solvable);
    gb::testing::LevelHost level(map);
    const HintAnswer a = AskHint(level);
    ASSERT_EQ(a.state, State::Shown);
    if (Letter(a.action) != best.actions.substr(0, 1)) {
      EXPECT_TRUE(KeepsBestWin(map, "", a.action, best.moves, best.shots));
    }
  }
}

// From the bottom-left corner the only best win steps right, under the
// mirror, turns up and fires: the mirror sends the beam to the enemy.
MapData MirrorMap() {
  return MakeMap({.walls = {"......", ".7....", "......", "......"}, .tanks = {"......", ".....2", "......", "1....."}});
}

TEST(Hint, IsForTheBoardShownAfterUndoAndRedoAndGoesWhenThePlayerActs) {
  OutcomeLevel level(MirrorMap());
  level.Play("RR");  // turned right, stepped right: under the mirror
  EXPECT_EQ(level.board().playedLine, "RR");
  level.Play("Z");   // back to the corner, still facing right
  EXPECT_EQ(level.board().playedLine, "R");
  HintAnswer a = AskHint(level);
  ASSERT_EQ(a.state, State::Shown);
  EXPECT_EQ(a.action, kRight) << "from the corner: step right";
  LevelHint& hint = *level.scene().FindObjectOfType<LevelHint>();
  // The arrow stands on the tank's cell.
  ASSERT_TRUE(hint.arrow->gameObject()->activeSelf());
  EXPECT_EQ(hint.arrow->gameObject()->position(), level.tank().gameObject()->position());
  EXPECT_EQ(hint.arrow->sprite, hint.arrows[kRight]);

  level.Play("Y");  // under the mirror again: the hint has gone with the redo
  EXPECT_EQ(hint.state(), State::Idle);
  EXPECT_FALSE(hint.arrow->gameObject()->activeSelf());
  EXPECT_EQ(level.board().playedLine, "RR");
  a = AskHint(level);
  ASSERT_EQ(a.state, State::Shown);
  EXPECT_EQ(a.action, kUp) << "under the mirror: turn up";
  level.Play("U");  // and it goes when the player acts
  EXPECT_EQ(hint.state(), State::Idle);
  EXPECT_FALSE(hint.arrow->gameObject()->activeSelf());

  // A shot shows as a flash of the fire button, which ends with the hint.
  a = AskHint(level);
  ASSERT_EQ(a.action, kFire);
  EXPECT_FALSE(hint.arrow->gameObject()->activeSelf());
  level.Step(12);
  EXPECT_NE(hint.fire->color, hint.fireColor) << "flashing";
  level.Play("Z");
  EXPECT_EQ(hint.state(), State::Idle);
  EXPECT_EQ(hint.fire->color, hint.fireColor);
}

// The enemy straight ahead: one shot wins.
MapData OneShotWin() { return MakeMap({.tanks = {"..2.", "....", "....", "..1."}}); }

TEST(Hint, AWinAfterAHintCompletesTheMapButIsNeitherSolvedNorARecord) {
  struct Case {
    int campaignId;  // 0: a custom map
    bool hint;
  };
  for (const Case c : {Case{57, false}, Case{57, true}, Case{0, false}, Case{0, true}}) {
    SCOPED_TRACE(::testing::Message() << "map " << c.campaignId << (c.hint ? " with a hint" : ""));
    MapData m = OneShotWin();
    m.difficulty = 2;
    OutcomeLevel level(m, c.campaignId);
    if (c.hint) {
      ASSERT_EQ(AskHint(level).action, kFire);
    }
    level.Play("F");
    ASSERT_TRUE(level.Won());
    // Nobody has won the map yet: a win of its own is a new record.
    EXPECT_EQ(level.Showing(level.panel().newRecordPanel), !c.hint);
    EXPECT_EQ(level.Showing(level.panel().victoryPanel), c.hint);
    if (c.campaignId > 0) {
      CampaignData progress;
      progress.LoadCampaign(level.services());
      const auto i = static_cast<std::size_t>(c.campaignId);
      EXPECT_TRUE(progress.completedLevels[i]);
      EXPECT_EQ(progress.stars, 3);
      EXPECT_EQ(progress.tutorialStars, 3);
      EXPECT_EQ(progress.solvedLevels[i], !c.hint);
      EXPECT_EQ(progress.mapShotsRecords[i], 0) << "no record before its panel";
    } else {
      MapData stored;
      stored.LoadMap(level.services(), 1, false);
      EXPECT_EQ(stored.mapsolved, !c.hint);
      EXPECT_EQ(stored.mapRecordShoots, 0);
    }
  }
}

TEST(Hint, NoHintFoundOnABoardThatCannotBeWon) {
  // Wherever the tank could fire at the enemy from, the enemy sees it first.
  OutcomeLevel level(MakeMap({.tanks = {"......", "...2..", "......", "......", "1....."}}));
  LevelHint& hint = *level.scene().FindObjectOfType<LevelHint>();
  // Asked with the key this time.
  hint.keyboard = true;
  level.host().engine().input().FeedKey(Key::H, true);
  level.Step();
  level.host().engine().input().FeedKey(Key::H, false);
  EXPECT_NE(hint.state(), State::Idle);
  for (int i = 0; i < 10'000 && (hint.state() == State::Waiting || hint.state() == State::Thinking); ++i) level.Step();
  EXPECT_EQ(hint.state(), State::NotFound);
  EXPECT_TRUE(hint.status->gameObject()->activeInHierarchy());
  EXPECT_EQ(hint.status->text, "No hint found");
  EXPECT_FALSE(hint.arrow->gameObject()->activeSelf());
  EXPECT_FALSE(level.board().hintShown) << "nothing was shown";
}

TEST(Hint, SearchesASliceAFrameThinkingMeanwhileAndLeavingTheLevelEndsIt) {
  // A busy board: mirrors, crates, ice and two enemies take many states.
  OutcomeLevel level(MakeMap({.grounds = {"........", "..aa....", "........", "........", "........", "........"},
                              .walls = {"........", ".7....1.", "........", "...1....", "......7.", "........"},
                              .blocks = {"........", "........", "..1.....", "........", ".1..1...", "........"},
                              .tanks = {".......2", "........", "........", "2.......", "........", "...1...."}}));
  LevelHint& hint = *level.scene().FindObjectOfType<LevelHint>();
  hint.limits = {.maxStates = 3000, .seconds = 120};
  hint.Press();
  level.Step();
  ASSERT_EQ(hint.state(), State::Thinking);
  const NextActionSearch* search = hint.search();
  int frames = 0;
  while (hint.state() == State::Thinking) {
    EXPECT_EQ(hint.status->text, "Thinking...");
    EXPECT_TRUE(hint.status->gameObject()->activeInHierarchy());
    hint.Press();  // nothing more while it thinks
    EXPECT_EQ(hint.search(), search);
    EXPECT_EQ(search->steps(), frames);
    level.Step();
    ++frames;
  }
  EXPECT_GE(frames, 3) << "one slice per frame";
  EXPECT_NE(hint.state(), State::Idle);

  // Leaving while it thinks takes the search with the level.
  level.board().UndoMove(-1);  // an undo of nothing: the answer goes
  level.Step();
  EXPECT_EQ(hint.state(), State::Idle);
  hint.Press();
  level.Step(2);
  ASSERT_EQ(hint.state(), State::Thinking);
  level.board().QuitMap();
  level.Step(3);
  EXPECT_NE(level.host().engine().screenNumber(), kLevelPlayerScreen);
}

}  // namespace
}  // namespace gbtest
