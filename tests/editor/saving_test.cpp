// Saving after the checks, stepping between maps, the unsaved-changes
// question, leaving, the numbers new maps take, development mode's campaign
// maps and a map file worked on from the command line.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "data/campaign_sources.hpp"
#include "data/codes.hpp"
#include "data/custom_map_numbers.hpp"
#include "data/map_text.hpp"
#include "engine/input.hpp"
#include "engine/ui/toggle.hpp"
#include "screens/main_menu/main_menu.hpp"
#include "session/map_install.hpp"
#include "engine/ui/selectable.hpp"
#include "editor_host.hpp"

namespace gb {
namespace {

using testing::Blank;
using testing::EditorHost;
using testing::ReadBytes;
using testing::WriteBytes;

// The smallest map that passes the save checks: a player at cell (0, 0) and an enemy at index 55,
// cell (5, 5) of the 10 x 10 field. The name goes into both language entries.
MapData Playable(const std::string& name = "-") {
  MapData m = Blank();
  m.tanks[0] = tank::kPlayer;
  m.tanks[55] = tank::kEnemyTank;
  m.MAP_NAME = {name, name};
  return m;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the calling test.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Walks one map through each refusal up to a save that succeeds. The result panel is closed
// between attempts because it lies over the board and would keep the paint from reaching it.
TEST(EditorSave, TheChecksComeInOrderAndAMapThatFailsIsNotWritten) {
  EditorHost h;
  h.Open(1);
  MapEditor& e = h.editor();
  // The fresh map has the player's tank and nothing to win.
  EXPECT_FALSE(e.SaveMap());
  EXPECT_TRUE(h.Shown(e.mapSaveConfirmation));
  EXPECT_EQ(e.checkmap->text, "Place at least one enemy tank or one beacon in order to save the map.");
  // Without the player's tank that is what it says first.
  h.Tap("Close");
  // Code 0 is the tank palette's eraser, and cell (0, 0) is where the fresh map puts the player.
  // Now both requirements fail, which shows which one is tested first.
  h.Choose(3, 0);
  h.Paint({{0, 0}});
  EXPECT_FALSE(e.SaveMap());
  EXPECT_EQ(e.checkmap->text, "Player tank is not placed! Place it on the map in order to save it.");
  // A turret is no victory object; the player's own beacon is.
  h.Tap("Close");
  h.Choose(3, tank::kPlayer);
  h.Paint({{1, 1}});
  h.Choose(3, tank::kEnemyTurret);
  h.Paint({{5, 5}});
  EXPECT_FALSE(e.SaveMap());
  EXPECT_EQ(e.checkmap->text, "Place at least one enemy tank or one beacon in order to save the map.");
  EXPECT_FALSE(h.StoredCustomMap(1));
  // A refused save leaves the map marked as changed, so leaving would still ask.
  EXPECT_FALSE(e.mapsaved);
  h.Tap("Close");
  h.Choose(3, tank::kPlayerBeacon);
  h.Paint({{7, 7}});
  EXPECT_TRUE(e.SaveMap());
  EXPECT_EQ(e.checkmap->text, "Map saved!");
  EXPECT_TRUE(e.mapsaved);
  // Painting is off while the result is shown.
  EXPECT_FALSE(e.placingEnabled);
  ASSERT_TRUE(h.StoredCustomMap(1));
}

// Writing the file and confirming it are separate steps: SaveMap returns true with the file
// readable, but the message waits for the callback given to storedWaits.
TEST(EditorSave, MapSavedIsShownOnceTheMapIsKept) {
  EditorHost h;
  h.Open(1);
  MapEditor& e = h.editor();
  std::vector<std::function<void()>> waiting;
  // Collects the callbacks instead of running them, so the test decides when storage reports the
  // map as kept.
  h.services().storedWaits = [&](std::function<void()> then) { waiting.push_back(std::move(then)); };
  h.Choose(3, tank::kPlayerBeacon);
  h.Paint({{7, 7}});
  EXPECT_TRUE(e.SaveMap());
  EXPECT_TRUE(h.StoredCustomMap(1));
  EXPECT_EQ(e.checkmap->text, "");
  // Must hold before waiting[0] is called, and also shows that one save asks to wait once.
  ASSERT_EQ(waiting.size(), 1u);
  waiting[0]();
  EXPECT_EQ(e.checkmap->text, "Map saved!");
}

TEST(EditorSave, OneNameForBothLanguagesNoResultsAndTurretsByCellIndex) {
  EditorHost h;
  MapData m = Playable();
  // Results of an earlier play, put into the file so that their absence after saving proves that
  // they were cleared rather than never set.
  m.mapsolved = m.completed = true;
  m.mapRecordMovement = 9;
  m.mapRecordShoots = 2;
  m.mapRecordPlayerName = "Ana";
  h.CustomMap(1, m);
  h.Open(1);
  MapEditor& e = h.editor();
  // Outside development mode one field serves both languages, so this text has to turn up in both
  // entries of MAP_NAME; the hint works the same way.
  e.mapName->SetText("Crossing");
  e.mapHint->SetText("Mind the turrets.");
  e.mapAuthor->SetText("Bia");
  // Painted in the other order: the turret at index 30 first.
  h.Choose(3, tank::kEnemyTurret);
  // Cell (0, 3) is index 30. This turret gets the starting vector (2, 1, 2, 2).
  h.Paint({{0, 3}});
  // Changes the first module from 2 to 0 for turrets painted from here on; the one already placed
  // keeps its 2.
  e.ConfigureTurret(0);  // (0, 1, 2, 2)
  h.Paint({{2, 1}});     // index 12
  ASSERT_TRUE(e.SaveMap());
  const std::optional<MapFormat> f = h.StoredCustomMap(1);
  ASSERT_TRUE(f);
  EXPECT_EQ(*f->MAP_NAME, (std::vector<nrbf::NullableString>{"Crossing", "Crossing"}));
  EXPECT_EQ(*f->MAP_HINT, (std::vector<nrbf::NullableString>{"Mind the turrets.", "Mind the turrets."}));
  EXPECT_EQ(*f->mapauthor, "Bia");
  EXPECT_FALSE(f->mapsolved);
  EXPECT_FALSE(f->completed);
  EXPECT_EQ(f->mapRecordMovement, 0);
  EXPECT_EQ(f->mapRecordShoots, 0);
  EXPECT_EQ(*f->mapRecordPlayerName, "");
  EXPECT_EQ(f->victorytype, 2);
  // Each turretInfo list holds one module for all turrets, ordered by cell index and not by
  // painting. Index 12 has 0 and index 30 has 2, giving {0, 2}; painting order would give {2, 0}.
  EXPECT_EQ(*f->turretInfo1, (std::vector<int32_t>{0, 2}));  // index 12's vector first
  EXPECT_EQ(*f->turretInfo2, (std::vector<int32_t>{1, 1}));
  // The author is offered for the next fresh map.
  EXPECT_EQ(Data::Instance().lastAuthorName, "Bia");
  // The save result has to go first, as it covers the editor.
  h.Tap("Close");
  h.Tap("Next map");
  EXPECT_EQ(h.map().mapID, 2);
  EXPECT_EQ(e.mapAuthor->text(), "Bia");
}

TEST(EditorStepping, TheFirstAndTheFreshNumberAreTheBounds) {
  EditorHost h;
  // Three files make 4 the fresh number, so stepping runs from 1 to 4.
  for (int id : {1, 2, 3}) h.CustomMap(id, Playable("Map " + std::to_string(id)));
  h.Open(4);  // fresh
  MapEditor& e = h.editor();
  h.Tap("Next map");
  // Next on the fresh number stays there: no second empty map can be opened beyond it.
  EXPECT_EQ(h.map().mapID, 4);
  EXPECT_EQ(Data::Instance().loadedCustomMapID, 4);
  h.Tap("Previous map");
  EXPECT_EQ(h.map().MAP_NAME[0], "Map 3");
  EXPECT_EQ(e.mapNumberText->text, "Map 3");
  // From map 3 two taps reach map 1; the third has nowhere to go and must leave both the map and
  // the stored number at 1.
  for (int i = 0; i < 3; ++i) h.Tap("Previous map");
  EXPECT_EQ(h.map().mapID, 1);
  EXPECT_EQ(Data::Instance().loadedCustomMapID, 1);
  EXPECT_FALSE(h.Shown(e.mapCloseConfirmation));
}

TEST(EditorStepping, UnsavedChangesAreAskedAboutFirst) {
  EditorHost h;
  for (int id : {1, 2}) h.CustomMap(id, Playable("Map " + std::to_string(id)));
  h.Open(1);
  MapEditor& e = h.editor();
  h.Choose(1, wall::kMetal);
  h.Paint({{4, 4}});
  ASSERT_FALSE(e.mapsaved);
  // Cancel keeps the changes.
  h.Tap("Next map");
  EXPECT_TRUE(h.Shown(e.mapCloseConfirmation));
  // The direction is remembered while the question is open, so that Proceed can carry out the step
  // that was asked for.
  EXPECT_EQ(e.lastLoadIncrement, 1);
  h.Tap("Cancel");
  EXPECT_FALSE(h.Shown(e.mapCloseConfirmation));
  EXPECT_EQ(h.map().mapID, 1);
  // Index 44 is cell (4, 4), the one painted above.
  EXPECT_EQ(h.map().walls[44], wall::kMetal);
  // Proceed steps on and drops them.
  h.Tap("Next map");
  h.Tap("Proceed");
  EXPECT_EQ(h.map().mapID, 2);
  EXPECT_EQ(h.map().walls[44], 0);
  EXPECT_TRUE(e.mapsaved);
  // The permission to skip the question lasts for one step. Left on, it would let the next unsaved
  // map be dropped without asking.
  EXPECT_FALSE(e.skipCheck);
  EXPECT_EQ(h.StoredCustomMap(1)->walls->at(44), 0);  // never written
  // On the last number "Proceed" loads nothing, and the next quit asks again.
  h.Tap("Next map");  // map 3, fresh
  // No Choose is needed: the metal wall stays selected when another map is loaded.
  h.Paint({{4, 4}});
  h.Tap("Next map");
  h.Tap("Proceed");
  EXPECT_EQ(h.map().mapID, 3);
  EXPECT_EQ(h.map().walls[44], wall::kMetal);
  // The flag has to be cleared even though no map was loaded, or the Quit below would leave at
  // once and lose the wall.
  EXPECT_FALSE(e.skipCheck);
  h.Tap("Quit");
  EXPECT_TRUE(h.Shown(e.mapCloseConfirmation));
  // 0 marks a question raised by leaving; the steps use 1 and -1.
  EXPECT_EQ(e.lastLoadIncrement, 0);
  EXPECT_EQ(h.screen(), kMapEditorScreen);
}

TEST(EditorLeaving, EscapeAsksAndASecondEscapeTakesTheQuestionBack) {
  EditorHost h;
  h.Open(1);
  MapEditor& e = h.editor();
  h.Choose(1, wall::kMetal);
  h.Paint({{4, 4}});
  h.Press(Key::Escape);
  EXPECT_TRUE(h.Shown(e.mapCloseConfirmation));
  h.Press(Key::Escape);
  EXPECT_FALSE(h.Shown(e.mapCloseConfirmation));
  // Taking the question back must not count as an answer to it.
  EXPECT_FALSE(e.skipCheck);
  EXPECT_EQ(h.screen(), kMapEditorScreen);
  // "Proceed" leaves for the menu, changes unsaved.
  h.Press(Key::Escape);
  h.Tap("Proceed");
  // The new screen is up only after further frames, so the number is read after these.
  h.Step(2);
  EXPECT_EQ(h.screen(), kMainMenuScreen);
  EXPECT_FALSE(h.StoredCustomMap(1));
}

TEST(EditorLeaving, AMapWithNothingUnsavedLeavesAtOnce) {
  EditorHost h;
  h.CustomMap(1, Playable());
  h.Open(1);
  // Escape first closes an open settings page, then leaves.
  h.Tap("Settings");
  // Makes sure that the first Escape has a page to close; without one it would already leave the
  // editor.
  ASSERT_TRUE(h.Shown(h.editor().mapConfigurationPanel));
  h.Press(Key::Escape);
  EXPECT_FALSE(h.Shown(h.editor().mapConfigurationPanel));
  EXPECT_TRUE(h.Shown(h.editor().palettePanel));
  h.Press(Key::Escape);
  h.Step(2);
  EXPECT_EQ(h.screen(), kMainMenuScreen);
}

TEST(EditorNumbers, ANewMapTakesTheLowestNumberWithoutAFile) {
  EditorHost h;
  // Map 3 was removed by hand: 1, 2 and 4 are left.
  for (int id : {1, 2, 4}) h.CustomMap(id, Playable("Map " + std::to_string(id)));
  // The count and the numbers differ here: counting 3 files and adding one would give 4, which is
  // taken. The free number is the gap, 3.
  EXPECT_EQ(SaveSystem::CountCustomMaps(h.services()), 3);
  EXPECT_EQ(NewCustomMapNumber(h.services()), 3);
  EXPECT_EQ(HighestCustomMapNumber(h.services()), 4);
  h.Open(0);  // as the new-map button and OpenMapEditor choose it
  EXPECT_EQ(h.map().mapID, 3);
  EXPECT_EQ(h.map().MAP_NAME[0], "-");
  // Stepping reaches every map on file and the one fresh number.
  h.Tap("Next map");
  EXPECT_EQ(h.map().MAP_NAME[0], "Map 4");
  h.Tap("Next map");
  // With a gap to fill, the fresh number is 3 and the highest file is 4, so 4 is the upper bound
  // and no map 5 is offered.
  EXPECT_EQ(h.map().mapID, 4);
  h.Tap("Previous map");
  h.Tap("Previous map");
  // Two steps down from 4 pass through the empty 3 and reach 2.
  EXPECT_EQ(h.map().MAP_NAME[0], "Map 2");
  h.Tap("Next map");
  EXPECT_EQ(h.map().mapID, 3);
  // Saved, it fills the gap; map 4 is left alone.
  const std::vector<uint8_t> four = ReadBytes(SaveSystem::MapReadPath(h.services(), 4, false));
  h.Choose(3, tank::kEnemyTank);
  h.Paint({{6, 6}});
  ASSERT_TRUE(h.editor().SaveMap());
  EXPECT_EQ(h.StoredCustomMap(3)->mapID, 3);
  // Compared byte by byte, so even a rewrite of map 4 with slightly different content would be
  // noticed.
  EXPECT_EQ(ReadBytes(SaveSystem::MapReadPath(h.services(), 4, false)), four);
  // With 1 to 4 all on file there is no gap left, and the next number follows the highest.
  EXPECT_EQ(NewCustomMapNumber(h.services()), 5);
}

TEST(EditorNumbers, TheMenusNewMapButtonOpensTheGap) {
  EditorHost h;
  for (int id : {1, 2, 4}) h.CustomMap(id, Playable("Map " + std::to_string(id)));
  // This test starts in the menu and so does not go through EditorHost::Open, which would register
  // the screens.
  RegisterScreens(h.engine());
  h.engine().OpenScreen(kMainMenuScreen);
  h.Step(2);
  MainMenu* menu = h.scene().FindObjectOfType<MainMenu>(true);
  ASSERT_NE(menu, nullptr);
  // -1 stands for the new map. The number is settled during this call, before the editor opens, as
  // the next line checks.
  menu->PreviewMap(-1, false);
  EXPECT_EQ(Data::Instance().loadedCustomMapID, 3);
  ASSERT_TRUE(h.host().StepUntil([&] { return h.screen() == kMapEditorScreen; }, 300));
  h.Step(2);
  EXPECT_EQ(h.map().mapID, 3);
  EXPECT_EQ(h.map().MAP_NAME[0], "-");
}

TEST(EditorFiles, AMapFileThatCannotBeReadIsKeptAndStandsAsTheFreshMap) {
  EditorHost h;
  const std::string path = SaveSystem::MapReadPath(h.services(), 1, false);
  WriteBytes(path, {1, 2, 3, 4});
  h.Open(1);
  EXPECT_EQ(h.map().sizeX, 10);
  EXPECT_EQ(h.map().tanks[0], tank::kPlayer);
  // The notice's text sits in a panel; it is the panel that is shown or hidden.
  ASSERT_TRUE(h.Shown(h.editor().notice->gameObject()->parent()));
  EXPECT_NE(h.editor().notice->text.find("Could not read"), std::string::npos);
  // Opening alone leaves the unreadable bytes where they are.
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{1, 2, 3, 4}));
  // Saving puts it aside rather than over it.
  h.Choose(3, tank::kEnemyTank);
  h.Paint({{5, 5}});
  ASSERT_TRUE(h.editor().SaveMap());
  EXPECT_TRUE(h.StoredCustomMap(1));
  // The last four characters, the extension, give way to ".damaged-1", and the copy holds the
  // original bytes unchanged.
  EXPECT_EQ(ReadBytes(path.substr(0, path.size() - 4) + ".damaged-1"),
            (std::vector<uint8_t>{1, 2, 3, 4}));
}

// gridbeam --edit FILE, set up as the game does it.
struct EditedFile {
  // Writes either the text or the bytes to the path, then registers the file for editing. Given
  // neither, it creates no file. It has to be built after the host, whose constructor resets Data,
  // and before OpenScreen.
  explicit EditedFile(EditorHost& h, const std::string& name, const std::string* text = nullptr,
                      const std::vector<uint8_t>* bytes = nullptr)
      : path(h.folder / name) {
    if (text) WriteBytes(path, std::vector<uint8_t>(text->begin(), text->end()));
    if (bytes) WriteBytes(path, *bytes);
    std::string why;
    // Returns the folder for the working copy. The tests take an empty string as failure and
    // remove the folder themselves at the end, since this struct has no destructor to do it.
    scratch = StartEditingMapFile(h.services(), path, &why);
  }
  std::string path, scratch;
};

TEST(EditorFiles, AMapFileIsSavedBackInItsOwnForm) {
  EditorHost h;
  MapData m = Playable("Shared");
  // Two different names, so that a save which copied one over the other would be caught.
  m.MAP_NAME = {"Shared", "Compartilhado"};
  const std::string text = MapText::Format(MapFormat(m));
  EditedFile file(h, "shared.txt", &text);
  ASSERT_FALSE(file.scratch.empty());
  // OpenScreen rather than Open: Open would set a custom map number of its own and so replace the
  // one chosen for the file.
  h.OpenScreen();
  MapEditor& e = h.editor();
  EXPECT_EQ(e.mapFile, file.path);
  EXPECT_EQ(e.mapNumberText->text, "shared.txt");
  // A single file has no neighbours to step to, so the editor has no step buttons.
  EXPECT_TRUE(e.stepButtons.empty());
  // Both languages' names are edited, and kept apart.
  ASSERT_NE(e.mapNamePortuguese, nullptr);
  EXPECT_EQ(e.mapNamePortuguese->text(), "Compartilhado");
  e.mapNamePortuguese->SetText("Dividido");
  h.Choose(1, wall::kMetal);
  h.Paint({{3, 3}});
  ASSERT_TRUE(e.SaveMap());
  std::string why;
  auto back = MapText::Parse(Read(file.path), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->walls->at(33), wall::kMetal);
  // The edited Portuguese name changes and the untouched English one stays.
  EXPECT_EQ(*back->MAP_NAME, (std::vector<nrbf::NullableString>{"Shared", "Dividido"}));
  // Its copy for test plays, in the editor's own folder, holds the same map.
  EXPECT_EQ(h.StoredCustomMap(1)->walls->at(33), wall::kMetal);
  std::filesystem::remove_all(file.scratch);
}

TEST(EditorFiles, AGsvFileStaysAGsvFile) {
  EditorHost h;
  const std::vector<uint8_t> bytes = MapFormat(Playable("Binary")).Encode();
  EditedFile file(h, "shared.gsv", nullptr, &bytes);
  h.OpenScreen();
  h.Choose(0, ground::kGrass);
  h.Paint({{2, 2}});
  ASSERT_TRUE(h.editor().SaveMap());
  // Decoding as MapFormat succeeds only if the save kept the binary form; the text form would fail
  // here.
  auto back = MapFormat::Decode(ReadBytes(file.path), nullptr);
  ASSERT_TRUE(back);
  // Index 22 is cell (2, 2), the one painted with grass.
  EXPECT_EQ(back->grounds->at(22), ground::kGrass);
  std::filesystem::remove_all(file.scratch);
}

TEST(EditorFiles, AnUnreadableFileOpensFreshAndIsOnlyWrittenWhenSaved) {
  EditorHost h;
  const std::string garbage = "gridbeam-map 1\nsize 3\n";
  EditedFile file(h, "broken.txt", &garbage);
  h.OpenScreen();
  MapEditor& e = h.editor();
  // A default 10 x 10 map stands in for the file that could not be parsed.
  EXPECT_EQ(h.map().sizeX, 10);
  EXPECT_NE(e.notice->text.find("broken.txt"), std::string::npos);
  h.Choose(1, wall::kMetal);
  h.Paint({{3, 3}});
  h.Press(Key::Escape);
  h.Tap("Proceed");
  // Changes were made and then dropped with Proceed, so the file must still hold exactly the text
  // it began with.
  EXPECT_EQ(Read(file.path), garbage);
  std::filesystem::remove_all(file.scratch);
}

TEST(EditorDevelopment, ACampaignMapSavedCountsAsNewAndGoesBackToItsSource) {
  // A development host with no stars at all: the open tiles checked below can then come from the
  // mode alone.
  EditorHost h({{1280, 720}, true, 0});
  // 100 maps are known to the progress, so map 120 lies beyond its end and saving it has to make
  // the record grow.
  h.Progress(0, 100);
  MapData m = Playable("Far away");
  m.MAP_NAME = {"Far away", "Bem longe"};
  m.MAP_HINT = {"Go.", "Vá."};
  m.mapauthor = "Gridbeam";
  h.CampaignMap(120, m);
  const std::string sources = h.folder / "campaign";
  std::filesystem::create_directories(sources);
  // The old source holds nothing but a comment, so what the new one keeps of it is easy to tell.
  WriteBytes(sources + "/Map120.txt", std::vector<uint8_t>({'#', ' ', 'A', '\n'}));
  // Each line starts with a map number and ends with its actions. Map 7 is there to show that
  // other lines are left alone.
  const std::string solutions = "# lines\n7 1 1 F\n120 3 1 RRF\n";
  WriteBytes(sources + "/solutions.txt", std::vector<uint8_t>(solutions.begin(), solutions.end()));
  // Both fields are read when the editor opens, so they are set before OpenScreen.
  Data::Instance().editor.campaignMap = 120;
  Data::Instance().editor.campaignSources = sources;
  h.OpenScreen();
  MapEditor& e = h.editor();
  ASSERT_TRUE(e.isDevMode);
  EXPECT_EQ(e.forcedMapName[1], "Bem longe");
  // Every tile is open, whatever the stars.
  EXPECT_TRUE(e.ButtonTileGround[ground::kLava]->GetComponent<Selectable>()->interactable);
  e.mapNamePortuguese->SetText("Longe demais");
  h.Choose(1, wall::kMetal);
  h.Paint({{4, 4}});
  ASSERT_TRUE(e.SaveMap());

  CampaignData progress;
  progress.LoadCampaign(h.services());
  // Map numbers index the progress arrays directly, so map 120 needs at least 121 entries.
  EXPECT_EQ(progress.mapAmount, 121);
  EXPECT_FALSE(progress.completedLevels[120]);
  EXPECT_FALSE(progress.solvedLevels[120]);
  auto stored = SaveSystem::LoadMapData(h.services(), 120, true);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->campaignmap);
  EXPECT_EQ(*stored->MAP_NAME, (std::vector<nrbf::NullableString>{"Far away", "Longe demais"}));
  // The text source, headed by its old comment, and its stored line marked stale.
  const std::string source = Read(sources + "/Map120.txt");
  // rfind with position 0 can match only at the very start, so this tests for a prefix: the
  // format's first line, then the comment carried over.
  EXPECT_EQ(source.rfind("gridbeam-map 1\n# A\n", 0), 0u) << source;
  std::string why;
  auto parsed = MapText::Parse(source, &why);
  ASSERT_TRUE(parsed) << why;
  EXPECT_EQ(parsed->walls->at(44), wall::kMetal);
  // The map has changed, so its stored line may no longer win. It is marked and kept, not deleted,
  // and the lines around it stay as they were.
  EXPECT_EQ(Read(sources + "/solutions.txt"), "# lines\n7 1 1 F\n120 3 1 RRF stale\n");
  EXPECT_NE(e.saveDetail->text.find("campaign-check --write 120"), std::string::npos);
  // Stepping below 1 loads nothing.
  Data::Instance().loadedCampaignMapID = 1;
  // From 1 a step of -1 would give 0, which is no map, so the number has to stay at 1.
  e.LoadNewMap(-1);
  EXPECT_EQ(Data::Instance().loadedCampaignMapID, 1);
}

TEST(CampaignSources, AStaleMarkIsSetOnceAndOnlyOnAStoredLine) {
  MemoryFileSystem files;
  files.CreateDirectories("c");
  const std::string text = "# m\n3 2 1 UF\n12 0 1 F\n";
  files.WriteAtomic("c/solutions.txt", std::vector<uint8_t>(text.begin(), text.end()));
  using campaign_sources::Mark;
  // Map 1 has no line here although "12 0 1 F" starts with the digit 1: the whole number must
  // match, not just its beginning.
  EXPECT_EQ(campaign_sources::MarkLineStale(files, "c", 1, nullptr), Mark::NoLine);
  EXPECT_EQ(campaign_sources::MarkLineStale(files, "c", 12, nullptr), Mark::Marked);
  // A second call reports the mark that is there and adds no other, as the text below confirms
  // with its single "stale".
  EXPECT_EQ(campaign_sources::MarkLineStale(files, "c", 12, nullptr), Mark::AlreadyStale);
  const auto bytes = files.ReadAll("c/solutions.txt");
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "# m\n3 2 1 UF\n12 0 1 F stale\n");
  EXPECT_TRUE(campaign_sources::IsStaleLine("12 0 1 F stale"));
  EXPECT_FALSE(campaign_sources::IsStaleLine("12 0 1 F"));
  // A comment that happens to end in the word is no stored line.
  EXPECT_FALSE(campaign_sources::IsStaleLine("# stale"));
  // A folder without a solutions file gives the same answer as a missing line.
  EXPECT_EQ(campaign_sources::MarkLineStale(files, "none", 3, nullptr), Mark::NoLine);
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

// Every panel works from the keyboard: Tab to a widget, Enter to press it.
TEST(EditorKeyboard, PalettesSettingsAndTheQuestionWithoutThePointer) {
  EditorHost h;
  h.Open(1);
  MapEditor& e = h.editor();
  ASSERT_TRUE(h.TabTo(h.scene().FindObjectByName("EDITOR_PALETTE2")));
  h.Press(Key::Enter);
  EXPECT_EQ(e.selectedPalette, 1);
  ASSERT_TRUE(h.TabTo(e.ButtonTileWall[wall::kRusty]));
  // Space presses a focused widget just as Enter does.
  h.Press(Key::Space);
  EXPECT_EQ(e.selectedTile, wall::kRusty);
  EXPECT_EQ(e.tileInfo->text, "Rusty metal (breaks)");

  ASSERT_TRUE(h.TabTo(h.scene().FindObjectByName("Settings")));
  h.Press(Key::Enter);
  ASSERT_TRUE(h.Shown(e.mapConfigurationPanel));
  ASSERT_TRUE(h.TabTo(e.mapSizeX->gameObject()));
  // Reaching the field with Tab already starts the editing, so typing needs no extra key.
  ASSERT_TRUE(e.mapSizeX->editing());
  // Selects the old width so that the typed 13 replaces it; otherwise the digits would be added to
  // the 10.
  e.mapSizeX->SelectAll();
  h.host().input().FeedText("13");
  // Gives the field a frame to take in the text before Enter commits it.
  h.Step();
  h.Press(Key::Enter);
  EXPECT_EQ(h.map().sizeX, 13);
  ASSERT_TRUE(h.TabTo(e.infiniteGas->gameObject()));
  h.Press(Key::Space);
  // The toggle starts switched on in the fresh map, so one press turns it off.
  EXPECT_FALSE(h.map().infinitegas);

  // Escape drops the focus, closes the settings, then asks about the
  // unsaved changes; the question's buttons take the keys too.
  h.Press(Key::Escape);
  h.Press(Key::Escape);
  EXPECT_FALSE(h.Shown(e.mapConfigurationPanel));
  h.Press(Key::Escape);
  ASSERT_TRUE(h.Shown(e.mapCloseConfirmation));
  ASSERT_TRUE(h.TabTo(h.scene().FindObjectByName("Cancel")));
  h.Press(Key::Enter);
  EXPECT_FALSE(h.Shown(e.mapCloseConfirmation));
  // Cancel returns to the editor with the new width still in place.
  EXPECT_EQ(h.map().sizeX, 13);
  // The settings are closed and Enter was the last key used, so a single Escape brings the
  // question back.
  h.Press(Key::Escape);
  ASSERT_TRUE(h.TabTo(h.scene().FindObjectByName("Proceed")));
  h.Press(Key::Enter);
  h.Step(2);
  EXPECT_EQ(h.screen(), kMainMenuScreen);
}

}  // namespace
}  // namespace gb
