// The game from its first screen: the menu, a campaign map played and won
// with the level player's own buttons, and back to the menu.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "menu_host.hpp"
#include "../campaign/stored_lines.hpp"
#include "session/replay.hpp"
#include "data/map_data.hpp"

namespace gb {
namespace {

using testing::MenuHost;

// The result can be null while a panel or button does not exist, so code that polls for an object
// tests the pointer before using it.
GameObject* Named(Scene& s, const std::string& name) { return s.FindObjectByName(name); }

// Runs frames until the board is at rest, giving up with false after 600. Two checks in a row must
// find it settled; one unsettled check starts the count again. Checks that read settled, moving,
// settled, settled count 1, 0, 1, 2 and succeed on the fourth. A level that has ended counts as
// settled at once.
bool Settle(MenuHost& h) {
  int settled = 0;
  for (int i = 0; i < 600; ++i) {
    if (LevelEnded(h.scene())) return true;
    settled = BoardSettledOnce(h.scene()) ? settled + 1 : 0;
    if (settled >= 2) return true;
    h.Step();
  }
  return false;
}

// One pass through the whole game: preview, play, win, save the record, and read the result back
// from the menu. The steps depend on one another, so they use ASSERT where going on would be
// pointless.
TEST(FrontDoor, ACampaignMapWonFromTheMenuComesBackSolved) {
  // The game as installed: the build's packaged data with the real campaign.
  MenuHost h({1280, 720}, GRIDBEAM_BUILD_DATA_DIR);
  const auto lines = testing::StoredLines(GRIDBEAM_CAMPAIGN_SOURCE_DIR);
  ASSERT_EQ(lines.count(1), 1u) << "campaign map 1 has a stored line";
  const testing::StoredLine& best = lines.at(1);
  h.Open();
  // Screen 0 is the menu and screen 2 the level player; the waits below recognise a change of
  // screen by these numbers.
  ASSERT_EQ(h.host().engine().screenNumber(), 0);
  EXPECT_EQ(h.menu().display2Text3->text, "- Maps solved: 0/233");
  ButtonMapLoader* one = h.Level(1, true);
  ASSERT_NE(one, nullptr);
  // The picture at child 3, child 1 of a campaign button is its solved mark, and the one at child
  // 2, child 1 is its star. Both are lit after the win.
  EXPECT_EQ(MenuHost::Picture(one, 3, 1)->color, ButtonMapLoader::kOff);

  // The first tap previews, the second slides the menu away into the level.
  ASSERT_TRUE(h.Tap(one->button->gameObject()));
  EXPECT_EQ(h.menu().display3Text1->text, "Name: First Shot");
  ASSERT_TRUE(h.Tap(one->button->gameObject()));
  EXPECT_TRUE(h.menu().animating);
  // The level opens only when the menu's slide has finished, so the test waits for the screen
  // number, for a bounded time.
  ASSERT_TRUE(h.host().StepUntil([&] { return h.host().engine().screenNumber() == 2; }, 60));
  h.Step();
  ASSERT_TRUE(Settle(h));

  // The stored line, pressed on the level player's own buttons.
  const std::string kLetters = "DURLF";
  // Names and letters are paired by position: R is at index 2 of kLetters, which gives "Right".
  // Reordering one list without the other would press the wrong buttons.
  const char* kButtons[] = {"Down", "Up", "Right", "Left", "Fire"};
  for (char letter : best.actions) {
    const auto i = kLetters.find(letter);
    // A letter outside kLetters would give an index far beyond kButtons, so the test must stop
    // here before using it.
    ASSERT_NE(i, std::string::npos) << letter;
    GameObject* b = Named(h.scene(), kButtons[i]);
    ASSERT_NE(b, nullptr) << kButtons[i];
    ASSERT_TRUE(h.Tap(b)) << kButtons[i];
    // The board has to come to rest before the next button is pressed, or the stored line would be
    // played against a moving board.
    ASSERT_TRUE(Settle(h)) << kButtons[i];
  }
  // A first win is a new record: the player gives a name and saves.
  ASSERT_TRUE(h.host().StepUntil([&] {
    // The panel may exist while hidden, by itself or through a parent, so being found is not
    // enough; it must be active in the hierarchy.
    GameObject* panel = Named(h.scene(), "New record panel");
    return panel && panel->activeInHierarchy();
  }, 300));
  Named(h.scene(), "Record name")->GetComponent<InputField>()->SetText("Tess");
  ASSERT_TRUE(h.Tap(Named(h.scene(), "Record save")));
  h.Step();
  ASSERT_EQ(h.host().engine().screenNumber(), 0);

  // The menu was built anew on the way back, so the menu and the button are fetched again; the
  // pointers from before the level belong to the old screen.
  MainMenu& m = h.menu();
  EXPECT_TRUE(m.middlePanels[2]->activeSelf());
  one = h.Level(1, true);
  EXPECT_EQ(MenuHost::Picture(one, 3, 1)->color, ButtonMapLoader::kOn);
  EXPECT_EQ(MenuHost::Picture(one, 2, 1)->color, ButtonMapLoader::kOn);
  MapData map;
  map.LoadMap(h.services(), 1, true);
  ASSERT_EQ(map.sizeX, 10) << "campaign map 1 read from the packaged data";
  // Difficulty counts from zero and a map is worth one star more than that: difficulty 2 gives 3
  // stars. With no stars at the start, the total equals this map's worth.
  EXPECT_EQ(m.display2Text1->text, "- Stars: " + std::to_string(map.difficulty + 1) + "/499");
  EXPECT_EQ(m.display2Text2->text, "- Maps completed: 1/233");
  EXPECT_EQ(m.display2Text3->text, "- Maps solved: 1/233");
  m.PreviewMap(1, true);
  // The record reads moves, then shots, then the name typed above, all compared with the stored
  // line that was played.
  EXPECT_EQ(m.display3Text4->text,
            "Best record: " + std::to_string(best.moves) + "/" + std::to_string(best.shots) + " - Tess");
}

// Three ways out are tried from each of the two lists. Afterwards the menu must show the list the
// level was started from, at the same scroll position.
TEST(FrontDoor, EveryWayOutOfALevelComesBackToTheListAndItsScroll) {
  enum class Exit { PauseQuit, EscapeOnTheEndPanel, SavedRecord };
  struct Case {
    const char* name;
    bool campaign;
    Exit exit;
  };
  const Case cases[] = {
      {"campaign, quit from the pause menu", true, Exit::PauseQuit},
      {"campaign, Escape on the end panel", true, Exit::EscapeOnTheEndPanel},
      {"campaign, a saved record", true, Exit::SavedRecord},
      {"custom, quit from the pause menu", false, Exit::PauseQuit},
      {"custom, Escape on the end panel", false, Exit::EscapeOnTheEndPanel},
      {"custom, a saved record", false, Exit::SavedRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a host of its own, so progress, records and scroll positions from one case
    // cannot reach the next.
    MenuHost h({1280, 720}, GRIDBEAM_BUILD_DATA_DIR);
    // Twenty custom maps, each campaign map 1 (won by one shot), so the
    // custom list scrolls.
    MapData first;
    first.LoadMap(h.services(), 1, true);
    ASSERT_EQ(first.sizeX, 10);
    // The maps are written before the menu opens, because the menu reads the custom maps as it
    // starts.
    for (int k = 1; k <= 20; ++k) h.CustomMap(k, first);
    h.Open();
    MainMenu& m = h.menu();
    if (!c.campaign) m.ShowCustomList();
    h.Step();
    ScrollView* list = (c.campaign ? m.campaignPages[0] : m.customPage)->GetComponent<ScrollView>();
    // Scrolled a little (map 1 stays in view to be tapped), or not at all.
    if (c.exit != Exit::PauseQuit) list->SetVerticalNormalizedPosition(0.97f);
    h.Step();
    // The position is read back after a frame instead of assuming 0.97, so the later comparison
    // uses what the list really settled on. A value of 1 is the top of the list.
    const float scrolled = list->verticalNormalizedPosition();
    EXPECT_EQ(scrolled < 1, c.exit != Exit::PauseQuit);
    ButtonMapLoader* map = h.Level(1, c.campaign);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(h.Tap(map->button->gameObject()));
    // The first tap only selects. The id is noted in Data under the campaign or the custom field,
    // depending on the list.
    EXPECT_EQ(c.campaign ? Data::Instance().loadedCampaignMapID : Data::Instance().loadedCustomMapID, 1) << "previewed";
    ASSERT_TRUE(h.Tap(map->button->gameObject()));
    ASSERT_TRUE(h.host().StepUntil([&] { return h.host().engine().screenNumber() == 2; }, 60));
    h.Step();
    ASSERT_TRUE(Settle(h));
    if (c.exit == Exit::PauseQuit) {
      ASSERT_TRUE(h.Tap(Named(h.scene(), "Menu button")));
      ASSERT_TRUE(h.Tap(Named(h.scene(), "Quit")));
    } else {
      // One shot wins this map, so a single press of Fire leads to the record panel that both
      // remaining exits start from.
      ASSERT_TRUE(h.Tap(Named(h.scene(), "Fire")));
      ASSERT_TRUE(h.host().StepUntil([&] {
        GameObject* panel = Named(h.scene(), "New record panel");
        return panel && panel->activeInHierarchy();
      }, 300));
      if (c.exit == Exit::SavedRecord)
        ASSERT_TRUE(h.Tap(Named(h.scene(), "Record save")));
      else
        h.Press(Key::Escape);
    }
    h.Step(3);
    ASSERT_EQ(h.host().engine().screenNumber(), 0);
    MainMenu& back = h.menu();
    EXPECT_EQ(back.middlePanels[2]->activeSelf(), c.campaign);
    EXPECT_EQ(back.middlePanels[3]->activeSelf(), !c.campaign);
    // The list is looked up again because the menu was rebuilt; the earlier pointer belongs to the
    // screen that was left.
    ScrollView* again = (c.campaign ? back.campaignPages[0] : back.customPage)->GetComponent<ScrollView>();
    EXPECT_NEAR(again->verticalNormalizedPosition(), scrolled, 1e-4);
  }
}

// Here the menu is not opened: screen 0 is a screen that quits, so leaving the level ends the game
// where it would otherwise return to the menu.
TEST(FrontDoor, AMapPlayedOnItsOwnEndsTheGameWhenLeft) {
  MenuHost h;
  h.CustomMap(1, testing::NamedMap("Alone"));
  h.host().engine().RegisterScreen(0, BuildQuitScreen);
  RegisterScreens(h.host().engine());
  // The level player takes its map from this id, so it must be set before screen 2 opens.
  Data::Instance().loadedCustomMapID = 1;
  h.host().engine().OpenScreen(2);
  h.Step(2);
  ASSERT_TRUE(h.Tap(Named(h.scene(), "Menu button")));
  ASSERT_TRUE(h.Tap(Named(h.scene(), "Quit")));
  h.Step();
  EXPECT_TRUE(h.services().quitRequested());
}

}  // namespace
}  // namespace gb
