// A map painted in the editor, played in the level player and back: the
// test play stores nothing, and every way out of it leads to the editor as
// the designer left it.

#include <gtest/gtest.h>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/toggle.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "session/replay.hpp"
#include "editor_host.hpp"

namespace gb {
namespace {

using testing::EditorHost;
using testing::ReadBytes;

bool Settle(EditorHost& h) {
  int settled = 0;
  for (int i = 0; i < 2000; ++i) {
    if (LevelEnded(h.scene())) return true;
    settled = BoardSettledOnce(h.scene()) ? settled + 1 : 0;
    if (settled >= 2) return true;
    h.Step();
  }
  return false;
}

bool WaitForScreen(EditorHost& h, int screen) {
  return h.host().StepUntil([&] { return h.screen() == screen; }, 120) && (h.Step(2), true);
}

// Paints, with the pointer and the palettes' buttons, a map won by turning
// left and firing: the shot bends up at a mirror into the enemy.
void PaintFromScratch(EditorHost& h) {
  h.Choose(0, ground::kGrass);
  h.Paint({{6, 4}, {7, 4}, {8, 4}});
  h.Choose(1, wall::kMetal);
  h.Paint({{7, 7}, {8, 7}});
  h.Choose(1, wall::kMetalMirror3);
  h.Paint({{2, 2}});
  h.Choose(3, tank::kEnemyTank);
  h.Paint({{2, 7}});
  h.Choose(3, tank::kPlayer);
  h.Paint({{5, 2}});
}

TEST(EditorTestPlay, APaintedMapIsWonWithTheLevelsButtonsAndTheEditorComesBackAsItWas) {
  EditorHost h;
  h.Open(0);
  ASSERT_EQ(h.map().mapID, 1);
  PaintFromScratch(h);
  h.Tap("Show blocks");
  h.editor().ConfigureTurret(0);
  h.Tap("Save");
  ASSERT_EQ(h.editor().checkmap->text, "Map saved!");
  h.Tap("Close");
  const std::string path = SaveSystem::MapReadPath(h.services(), 1, false);
  const std::vector<uint8_t> saved = ReadBytes(path);
  const std::vector<uint8_t> progress = ReadBytes(SaveSystem::CampaignPath(h.services()));

  h.Tap("Test");
  ASSERT_TRUE(WaitForScreen(h, kLevelPlayerScreen));
  EXPECT_TRUE(Data::Instance().testPlay);
  ASSERT_TRUE(Settle(h));
  // The level's own buttons: turn left, fire.
  ASSERT_TRUE(h.Tap("Left"));
  ASSERT_TRUE(Settle(h));
  ASSERT_TRUE(h.Tap("Fire"));
  ASSERT_TRUE(h.host().StepUntil([&] { return LevelEnded(h.scene()); }, 600));
  h.Step(2);
  MapPlayer* board = h.scene().FindObjectOfType<MapPlayer>();
  ASSERT_NE(board, nullptr);
  // A win without a record to ask a name for.
  EXPECT_EQ(board->panel.endPanel, EndPanel::Victory);
  EXPECT_EQ(board->shots, 1);
  GameObject* back = h.scene().FindObjectByName("Victory quit");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetChild(0)->GetComponent<Label>()->text, "Back to editor");
  h.Tap(back);
  ASSERT_TRUE(WaitForScreen(h, kMapEditorScreen));

  // The editor as it was: the map, the palette and tile, the vector, the dimming.
  MapEditor& e = h.editor();
  EXPECT_FALSE(Data::Instance().testPlay);
  EXPECT_EQ(h.map().mapID, 1);
  EXPECT_EQ(e.selectedPalette, 3);
  EXPECT_EQ(e.selectedTile, tank::kPlayer);
  EXPECT_TRUE(h.Shown(e.TileSelectorTank[tank::kPlayer]));
  EXPECT_EQ(e.currentTurretModules, (Vec4{0, 1, 2, 2}));
  EXPECT_FALSE(e.blocksShown);
  EXPECT_FALSE(e.blocksToggle->isOn);
  EXPECT_FLOAT_EQ(e.tilemaps[2]->color.a, 0.4f);
  EXPECT_TRUE(e.mapsaved);
  // Neither the map file nor the progress changed: no solved mark, no record.
  EXPECT_EQ(ReadBytes(path), saved);
  EXPECT_EQ(ReadBytes(SaveSystem::CampaignPath(h.services())), progress);

  // The file on its own plays to the same win.
  const ReplayResult replay = RunReplay(path, "LF");
  EXPECT_EQ(replay.error, "");
  EXPECT_EQ(replay.outcome, "victory");
  EXPECT_EQ(replay.moves, 0);
  EXPECT_EQ(replay.shots, 1);
}

TEST(EditorTestPlay, AMapThatCannotBeSavedIsNotPlayed) {
  EditorHost h;
  h.Open(0);
  h.Tap("Test");
  h.Step(3);
  EXPECT_EQ(h.screen(), kMapEditorScreen);
  EXPECT_TRUE(h.Shown(h.editor().mapSaveConfirmation));
  EXPECT_FALSE(Data::Instance().testPlay);
}

TEST(EditorTestPlay, ACampaignMapsTestCreditsNoStarsAndEscapeFromTheEndLeadsBack) {
  EditorHost h({{1280, 720}, true, 0});
  const std::string sources = h.folder / "campaign";
  std::filesystem::create_directories(sources);
  Data::Instance().editor.campaignMap = 5;
  Data::Instance().editor.campaignSources = sources;
  h.OpenScreen();
  PaintFromScratch(h);
  h.editor().TestMap();
  ASSERT_TRUE(WaitForScreen(h, kLevelPlayerScreen));
  EXPECT_EQ(Data::Instance().loadedCampaignMapID, 5);
  for (char letter : std::string("LF")) {
    ASSERT_TRUE(Settle(h));
    std::string why;
    ASSERT_EQ(GiveAction(h.scene(), letter, &why), ActionResult::Given) << why;
  }
  ASSERT_TRUE(h.host().StepUntil([&] { return LevelEnded(h.scene()); }, 600));
  h.Step(2);
  h.Press(Key::Escape);
  ASSERT_TRUE(WaitForScreen(h, kMapEditorScreen));
  CampaignData progress;
  progress.LoadCampaign(h.services());
  EXPECT_EQ(progress.stars, 0);
  EXPECT_EQ(progress.tutorialStars, 0);
  EXPECT_FALSE(progress.completedLevels[5]);
  EXPECT_EQ(h.map().mapID, 5);
  EXPECT_TRUE(h.editor().isDevMode);
}

TEST(EditorTestPlay, ThePauseMenuLeadsBackToTheEditor) {
  EditorHost h;
  h.Open(0);
  PaintFromScratch(h);
  h.Tap("Test");
  ASSERT_TRUE(WaitForScreen(h, kLevelPlayerScreen));
  ASSERT_TRUE(Settle(h));
  h.Tap("Menu button");
  GameObject* quit = h.scene().FindObjectByName("Quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->GetChild(0)->GetComponent<Label>()->text, "Back to editor");
  h.Tap(quit);
  ASSERT_TRUE(WaitForScreen(h, kMapEditorScreen));
  EXPECT_EQ(h.map().tanks[5 + 10 * 2], tank::kPlayer);
}

}  // namespace
}  // namespace gb
