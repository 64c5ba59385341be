// The game from its first screen: the menu, a campaign map played and won
// with the level player's own buttons, and back to the menu.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/map_text.hpp"
#include "engine/engine.hpp"
#include "engine/ui/input_field.hpp"
#include "menu_host.hpp"
#include "session/replay.hpp"

namespace gb {
namespace {

using testing::MenuHost;

// Campaign map 1, made from an example map (won by turning left twice,
// stepping up and firing).
void PackMirrors(MenuHost& h) {
  std::ifstream in(std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/mirrors.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto map = MapText::Parse(text.str(), &why);
  ASSERT_TRUE(map) << why;
  map->mapID = 1;
  map->campaignmap = true;
  testing::WriteFile(SaveSystem::MapReadPath(h.services(), 1, true), map->Encode());
}

GameObject* Named(Scene& s, const std::string& name) { return s.FindObjectByName(name); }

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

TEST(FrontDoor, ACampaignMapWonFromTheMenuComesBackSolved) {
  MenuHost h;
  PackMirrors(h);
  h.Open();
  ASSERT_EQ(h.host().engine().screenNumber(), 0);
  EXPECT_EQ(h.menu().display2Text3->text, "- Maps solved: 0/233");
  ButtonMapLoader* one = h.Level(1, true);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(MenuHost::Picture(one, 3, 1)->color, ButtonMapLoader::kOff);

  // The first tap previews, the second slides the menu away into the level.
  ASSERT_TRUE(h.Tap(one->button->gameObject()));
  EXPECT_EQ(h.menu().display3Text1->text, "Name: Mirrors");
  ASSERT_TRUE(h.Tap(one->button->gameObject()));
  EXPECT_TRUE(h.menu().animating);
  ASSERT_TRUE(h.host().StepUntil([&] { return h.host().engine().screenNumber() == 2; }, 60));
  h.Step();
  ASSERT_TRUE(Settle(h));

  for (const char* button : {"Left", "Left", "Up", "Fire"}) {
    GameObject* b = Named(h.scene(), button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(h.Tap(b)) << button;
    ASSERT_TRUE(Settle(h)) << button;
  }
  // A first win is a new record: the player gives a name and saves.
  ASSERT_TRUE(h.host().StepUntil([&] {
    GameObject* panel = Named(h.scene(), "New record panel");
    return panel && panel->activeInHierarchy();
  }, 300));
  Named(h.scene(), "Record name")->GetComponent<InputField>()->SetText("Tess");
  ASSERT_TRUE(h.Tap(Named(h.scene(), "Record save")));
  h.Step();
  ASSERT_EQ(h.host().engine().screenNumber(), 0);

  MainMenu& m = h.menu();
  EXPECT_TRUE(m.middlePanels[2]->activeSelf());
  one = h.Level(1, true);
  EXPECT_EQ(MenuHost::Picture(one, 3, 1)->color, ButtonMapLoader::kOn);
  EXPECT_EQ(MenuHost::Picture(one, 2, 1)->color, ButtonMapLoader::kOn);
  EXPECT_EQ(m.display2Text1->text, "- Stars: 1/499");
  EXPECT_EQ(m.display2Text2->text, "- Maps completed: 1/233");
  EXPECT_EQ(m.display2Text3->text, "- Maps solved: 1/233");
  m.PreviewMap(1, true);
  EXPECT_EQ(m.display3Text4->text, "Best record: 1/1 - Tess");
}

TEST(FrontDoor, AMapPlayedOnItsOwnEndsTheGameWhenLeft) {
  MenuHost h;
  h.CustomMap(1, testing::NamedMap("Alone"));
  h.host().engine().RegisterScreen(0, BuildQuitScreen);
  RegisterScreens(h.host().engine());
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
