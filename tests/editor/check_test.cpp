// The editor's Check: the solver on the map as it stands, a slice a frame,
// with its panel; the verdict it shows is the solver's own, Cancel stops it
// at once, and a found line plays out in the level player.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_text.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/editor/editor_texts.hpp"
#include "screens/editor/map_check.hpp"
#include "screens/level_player/solution_show.hpp"
#include "session/replay.hpp"
#include "solver/solver.hpp"
#include "editor_host.hpp"

namespace gb {
namespace {

using testing::Blank;
using testing::EditorHost;

// A parse failure is recorded with Parse's own reason but does not stop the test, so the caller
// then goes on with a default MapData. A file that cannot be opened reads as empty text and
// reaches Parse like that.
MapData Example(const std::string& name) {
  std::ifstream in(std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/" + name + ".txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  const auto file = MapText::Parse(text, &why);
  EXPECT_TRUE(file) << why;
  MapData map;
  // The guard keeps a failed parse from dereferencing an empty result.
  if (file) map.CopyFrom(*file);
  return map;
}

// An open w x h field with the player's tank in a corner and the enemy
// walled in on every side: every cell and facing is a state, none a win.
MapData WalledIn(int w, int h) {
  MapData m = Blank(w, h);
  // Row by row from cell (0, 0), the layout of the layers that Blank fills: in a 24 wide map cell
  // (3, 3) is index 75.
  auto at = [&](int x, int y) { return static_cast<std::size_t>(x + w * y); };
  m.tanks[at(0, 0)] = tank::kPlayer;
  // Far enough from the edge for the whole ring to fit: at 24 x 24 the enemy stands at (21, 21),
  // the ring covers 20 to 22, and row and column 23 stay open. Below 5 x 5 the ring would reach
  // the player's corner or leave the map.
  const int ex = w - 3, ey = h - 3;
  m.tanks[at(ex, ey)] = tank::kEnemyTank;
  // The centre is skipped, so the enemy's own cell gets no wall.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) m.walls[at(ex + dx, ey + dy)] = wall::kMetal;
  return m;
}

// Looks the editor up anew at each call and dereferences it unchecked, so these three helpers work
// only while a MapEditor is in the scene, not once the level player is open.
MapCheck& CheckOf(EditorHost& h) { return *h.editor().check; }
std::string Title(EditorHost& h) { return CheckOf(h).title->text; }
std::string Counts(EditorHost& h) { return CheckOf(h).detail->text; }

// Runs frames until the check has ended; false when it never does.
bool RunToEnd(EditorHost& h, int frames = 20000) {
  // Anything but Running counts as the end, Idle included, so a true result says nothing of the
  // verdict; the tests assert that separately.
  return h.host().StepUntil([&] { return CheckOf(h).phase() != MapCheck::Phase::Running; }, frames);
}

// The panel's sliced search is held against one uninterrupted Solve of the same map. Equal state
// counts, not just equal verdicts, show that cutting the work into frames leaves the search itself
// unchanged.
TEST(EditorCheck, TheExampleMapsGetTheSolversVerdictLineAndCounts) {
  struct Case {
    const char* map;
    const char* line;  // what the panel says of the best line
  };
  const Case cases[] = {
      {"mirrors", "Best solution: 1 move and 1 shot (turning is free)."},
      {"bomb", "Best solution: 0 moves and 1 shot (turning is free)."},
      {"showcase", "Best solution: 4 moves and 0 shots (turning is free)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    EditorHost h;
    const MapData map = Example(c.map);
    h.CustomMap(1, map);
    h.Open(1);
    ASSERT_TRUE(h.Tap("Check map"));
    EXPECT_TRUE(h.Shown(CheckOf(h).panel));
    ASSERT_TRUE(RunToEnd(h));
    const SolverResult& got = CheckOf(h).result();
    // Takes the check's own limits, since other limits could end the two searches at different
    // points.
    const SolverResult want = Solve(h.map(), CheckOf(h).limits);
    EXPECT_EQ(got.verdict, SolverResult::Verdict::Solvable);
    EXPECT_EQ(got.verdict, want.verdict);
    EXPECT_EQ(got.actions, want.actions);
    EXPECT_EQ(got.moves, want.moves);
    EXPECT_EQ(got.shots, want.shots);
    EXPECT_EQ(got.states, want.states);
    EXPECT_EQ(Title(h), "The map can be won!");
    // The first line alone can be compared whole; the text after it holds the elapsed time, which
    // differs from run to run.
    EXPECT_EQ(Counts(h).substr(0, Counts(h).find('\n')), c.line);
    // Matched up to " in " for the same reason. CheckEffort groups thousands and std::to_string
    // does not, so a map added here should need fewer than 1000 states.
    EXPECT_NE(Counts(h).find("States searched: " + std::to_string(got.states) + " in "), std::string::npos);
    EXPECT_TRUE(h.Shown(CheckOf(h).playButton->gameObject()));
    EXPECT_FALSE(h.Shown(CheckOf(h).bar));
    h.Tap("Close check");
    EXPECT_FALSE(h.Shown(CheckOf(h).panel));
  }
}

TEST(EditorCheck, ThePanelSpeaksPortugueseWithItsOwnNumbers) {
  EditorHost h;
  // Set after the host is built, because its constructor resets Data, and before Open, so the
  // editor's widgets are made with this language in place.
  Data::Instance().loadedlanguage = "Portugu\u00EAs";
  h.CustomMap(1, Example("mirrors"));
  h.Open(1);
  h.Tap("Check map");
  ASSERT_TRUE(RunToEnd(h));
  EXPECT_EQ(Title(h), "O mapa tem solu\u00E7\u00E3o!");
  EXPECT_EQ(Counts(h).substr(0, Counts(h).find('\n')), "Melhor solu\u00E7\u00E3o: 1 movimento e 1 tiro (girar n\u00E3o conta).");
  EXPECT_EQ(menu_ui::CaptionOf(CheckOf(h).playButton)->text, "Mostrar a solu\u00E7\u00E3o");
  // Thousands and decimals as each language writes them.
  struct Case {
    uint64_t n;
    double seconds;
    // 0 picks the English wording and separators, 1 the Portuguese.
    int lang;
    const char* says;
  };
  // The seconds are rounded to one decimal, not cut: 0.04 gives 0.0, 1.26 gives 1.3 and 59.99
  // gives 60,0 with its carry into the tens.
  const Case cases[] = {
      {0, 0.04, 0, "States searched: 0 in 0.0 s"},
      {999, 1.26, 0, "States searched: 999 in 1.3 s"},
      {1234567, 12.36, 0, "States searched: 1,234,567 in 12.4 s"},
      {1000, 3.0, 1, "Estados examinados: 1.000 em 3,0 s"},
      {250000, 59.99, 1, "Estados examinados: 250.000 em 60,0 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(editor_text::CheckEffort(c.n, c.seconds, c.lang), c.says);
}

TEST(EditorCheck, UnsavedChangesAreCheckedAndAnUnwinnableMapSaysSo) {
  EditorHost h;
  h.Open(0);  // a fresh map, never saved: the check plays what is on the screen
  h.Choose(3, tank::kEnemyTank);
  h.Paint({{7, 7}});
  h.Choose(1, wall::kMetal);
  // The cells follow one another around (7, 7) without touching it: a wall painted on the enemy's
  // cell would take the tank away. The corners are closed too, so the ring matches the one in
  // WalledIn.
  h.Paint({{6, 6}, {7, 6}, {8, 6}, {8, 7}, {8, 8}, {7, 8}, {6, 8}, {6, 7}});
  ASSERT_FALSE(h.editor().mapsaved);
  h.Tap("Check map");
  ASSERT_TRUE(RunToEnd(h));
  const SolverResult& got = CheckOf(h).result();
  // On failure the message prints the winning line that the solver claims to have found.
  EXPECT_EQ(got.verdict, SolverResult::Verdict::Unsolvable) << got.actions;
  EXPECT_EQ(Title(h), "Not solvable: no sequence of actions wins this map.");
  EXPECT_EQ(Counts(h).find("Best"), std::string::npos);
  EXPECT_FALSE(h.Shown(CheckOf(h).playButton->gameObject()));
  // Checking writes nothing.
  EXPECT_FALSE(h.StoredCustomMap(1));
  EXPECT_FALSE(h.editor().mapsaved);
}

TEST(EditorCheck, AMapTheSolverCannotPlayIsRefusedWithTheReason) {
  struct Case {
    // False erases the player's tank as well. That map lacks both a player and anything to win, so
    // its case also fixes that the missing player is reported first.
    bool keepPlayer;
    const char* says;
  };
  const Case cases[] = {
      {true, "Place at least one enemy tank or one beacon: without one there is nothing to win."},
      {false, "Place the player's tank on the map: the check plays the map with it."},
  };
  for (const Case& c : cases) {
    EditorHost h;
    h.Open(0);  // the fresh map: the player's tank alone
    if (!c.keepPlayer) {
      h.Choose(3, 0);
      h.Paint({{0, 0}});
    }
    h.Tap("Check map");
    // No RunToEnd here: the refusal has to be there within the few frames that Tap runs.
    EXPECT_EQ(CheckOf(h).phase(), MapCheck::Phase::Ended);
    EXPECT_EQ(Title(h), c.says);
    EXPECT_FALSE(h.Shown(CheckOf(h).bar));
    EXPECT_FALSE(h.Shown(CheckOf(h).playButton->gameObject()));
    // Escape closes the panel and goes no further: the editor stays open, even in the case with an
    // unsaved change.
    h.Press(Key::Escape);
    EXPECT_FALSE(h.Shown(CheckOf(h).panel));
    EXPECT_EQ(h.screen(), kMapEditorScreen);
  }
}

TEST(EditorCheck, ALargeSearchTakesManyFramesWithItsBarAndCancelStopsItAtOnce) {
  EditorHost h;
  h.CustomMap(1, WalledIn(24, 24));
  h.Open(1);
  h.Tap("Check map");
  // Kept as a reference across the cancel, which hides the panel but leaves the check itself in
  // place.
  MapCheck& check = CheckOf(h);
  ASSERT_EQ(check.phase(), MapCheck::Phase::Running);
  EXPECT_TRUE(h.Shown(check.bar));
  EXPECT_TRUE(h.Shown(check.cancelButton->gameObject()));
  // The right anchor of the fill is the bar's progress, so a larger value means a longer bar.
  const float before = check.barFill->anchorMax.x;
  h.Step(3);
  ASSERT_EQ(check.phase(), MapCheck::Phase::Running);
  // The bar and the count move on between frames.
  EXPECT_GT(check.barFill->anchorMax.x, before);
  EXPECT_NE(Counts(h), "States searched: 0");
  h.Tap("Cancel check");
  // Idle rather than Ended: a cancelled search has no verdict to show.
  EXPECT_EQ(check.phase(), MapCheck::Phase::Idle);
  EXPECT_FALSE(h.Shown(check.panel));
  // The editor is the designer's again: painting works.
  h.Choose(1, wall::kMetal);
  h.Paint({{3, 3}});
  EXPECT_EQ(h.map().walls[3 + 24 * 3], wall::kMetal);
}

TEST(EditorCheck, AnUnwinnableSearchOfManyStatesEndsOverSeveralFrames) {
  EditorHost h;
  // The map has 576 cells, 9 of them taken by the enemy and its ring. The 567 left, times four
  // facings, make 2268 states, which is where the bound of 2000 below comes from.
  h.CustomMap(1, WalledIn(24, 24));
  h.Open(1);
  h.Tap("Check map");
  // Counts the frames after those that Tap has already run, so the search really lasts longer than
  // this number.
  int frames = 0;
  while (CheckOf(h).phase() == MapCheck::Phase::Running && frames < 20000) h.Step(), ++frames;
  EXPECT_EQ(CheckOf(h).result().verdict, SolverResult::Verdict::Unsolvable);
  // Over two thousand states cannot all go into one 8 ms slice.
  EXPECT_GT(CheckOf(h).result().states, 2000u);
  EXPECT_GT(frames, 1);
}

TEST(EditorCheck, AStateLimitGivesUpAndSaysWhy) {
  EditorHost h;
  h.CustomMap(1, WalledIn(24, 24));
  h.Open(1);
  // The limits belong to the opened editor's check, so they are set after Open, and before the tap
  // that starts the search. 300 lies well below the 2268 states this map holds.
  CheckOf(h).limits.maxStates = 300;
  h.Tap("Check map");
  ASSERT_TRUE(RunToEnd(h));
  // Unknown, not Unsolvable: with states left unsearched, a win cannot be ruled out.
  EXPECT_EQ(CheckOf(h).result().verdict, SolverResult::Verdict::Unknown);
  EXPECT_EQ(Title(h), "Gave up: the search reached its limit of 300 states without a win.");
}

TEST(EditorCheck, TheKeyboardReachesCheckAndTheFoundLineWinsInTheLevelPlayer) {
  EditorHost h;
  h.CustomMap(1, Example("mirrors"));
  h.Open(1);
  ASSERT_TRUE(h.TabTo(h.scene().FindObjectByName("Check map")));
  h.Press(Key::Enter);
  ASSERT_TRUE(h.Shown(CheckOf(h).panel));
  ASSERT_TRUE(RunToEnd(h));
  // A copy, because the editor and its check are gone by the time the board's counts are compared
  // with it.
  const SolverResult found = CheckOf(h).result();
  const std::string line = found.actions;
  ASSERT_FALSE(line.empty());
  h.Tap("Play the solution");
  ASSERT_TRUE(h.host().StepUntil([&] { return h.screen() == kLevelPlayerScreen; }, 120));
  h.Step(2);
  EXPECT_TRUE(Data::Instance().testPlay);
  // The line travels to the level player through Data and is cleared on arrival, while the show
  // holds its own copy.
  EXPECT_TRUE(Data::Instance().editor.solution.empty());
  const SolutionShow* show = h.scene().FindObjectOfType<SolutionShow>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->actions, line);
  // Played out at a readable pace: not all at once.
  h.Step(SolutionShow::kFirstWait / 2);
  EXPECT_FALSE(LevelEnded(h.scene()));
  ASSERT_TRUE(h.host().StepUntil([&] { return LevelEnded(h.scene()); }, 3000));
  const MapPlayer* board = h.scene().FindObjectOfType<MapPlayer>();
  EXPECT_TRUE(board->panel.victory());
  // The solver's counts must agree with what the real board counted while the line was played.
  EXPECT_EQ(board->moves, found.moves);
  EXPECT_EQ(board->shots, found.shots);
  // And back, as from a test play.
  h.Step(2);
  h.Tap("Victory quit");
  ASSERT_TRUE(h.host().StepUntil([&] { return h.screen() == kMapEditorScreen; }, 120));
}

TEST(EditorCheck, TheShowStopsOnceThePlayerActs) {
  EditorHost h;
  h.CustomMap(1, Example("mirrors"));
  h.Open(1);
  h.Tap("Check map");
  ASSERT_TRUE(RunToEnd(h));
  h.Tap("Play the solution");
  ASSERT_TRUE(h.host().StepUntil([&] { return h.screen() == kLevelPlayerScreen; }, 120));
  h.Step(4);
  // Before the show's first action the player steps in with the level's own button.
  ASSERT_TRUE(h.Tap("Right"));
  // Long enough for the first wait and ten further actions, more than this short line needs, so a
  // show that had not stopped would have won by now.
  h.Step(SolutionShow::kFirstWait + 10 * SolutionShow::kBetween);
  const SolutionShow* show = h.scene().FindObjectOfType<SolutionShow>();
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->finished());
  EXPECT_FALSE(LevelEnded(h.scene()));
  // The winning line needs one shot, so a count of zero shows that the show never got to it.
  EXPECT_EQ(h.scene().FindObjectOfType<MapPlayer>()->shots, 0);
}

TEST(EditorCheck, TheRightColumnsButtonsNeverOverlapAtAnyWindowShape) {
  const Vec2 shapes[] = {{1280, 720}, {1920, 1080}, {1280, 600}, {1024, 768}, {800, 600}, {2560, 1080}, {1000, 1000}};
  for (Vec2 shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.x) + " x " + std::to_string(shape.y));
    EditorHost h({shape});
    h.Open(0);
    const GameObject* column = h.scene().FindObjectByName("Right column");
    ASSERT_NE(column, nullptr);
    // The column and its children are placed for the same window, so their rectangles can be
    // compared directly.
    const Rect inside = PlaceWidget(column, shape).rect;
    std::vector<std::pair<std::string, Rect>> parts;
    for (const GameObject* o : column->children())
      if (o->activeSelf() && o->GetComponent<RectTransform>()) parts.push_back({o->name, PlaceWidget(o, shape).rect});
    // Each pair is compared once, since j starts after i. The column's bounds are checked for
    // height alone, with half a unit allowed for rounding.
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Rect& r = parts[i].second;
      EXPECT_GE(r.y, inside.y - 0.5f) << parts[i].first;
      EXPECT_LE(r.y + r.h, inside.y + inside.h + 0.5f) << parts[i].first;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        const Rect o = r.Intersect(parts[j].second);
        // An overlap counts only when it exceeds half a unit both ways, so neighbours that merely
        // share an edge pass.
        EXPECT_FALSE(o.w > 0.5f && o.h > 0.5f) << parts[i].first << " over " << parts[j].first;
      }
    }
  }
}

}  // namespace
}  // namespace gb
