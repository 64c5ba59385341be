// The interstitial step between a level or the editor and the main menu:
// due after 40 seconds away from the menu, shown only when loaded, and never
// in the way of leaving.

#include <gtest/gtest.h>

#include <memory>

#include "ads/house_ads.hpp"
#include "data/screen_numbers.hpp"
#include "screens/ads/house_ad_cards.hpp"
#include "screens/ads/interstitial_ad_loader.hpp"
#include "ads_host.hpp"
#include "../editor/editor_host.hpp"
#include "../game/level_host.hpp"

namespace gb {
namespace {

using testing::InstallScripted;
using testing::LevelHost;
using testing::Wait;

TEST(InterstitialStep, DueAfterFortySecondsAwayFromTheMenuAndClosingOpensIt) {
  for (int seconds : {39, 40}) {
    SCOPED_TRACE(seconds);
    LevelHost h(testing::BlankMap(10, 10), 5);
    ScriptedAds& ads = InstallScripted(h.host());
    h.Step();
    Wait(h.host(), seconds);
    const Data& data = Data::Instance();
    EXPECT_EQ(data.interstitialTimerCounter, seconds);
    EXPECT_EQ(data.shouldShowInterstitial, seconds >= 40);
    EXPECT_EQ(ads.unitsAsked, std::vector<std::string>{"unit-i"});

    h.board().QuitMap();
    if (seconds < 40) {
      EXPECT_EQ(h.host().engine().screenNumber(), kMainMenuScreen);
      EXPECT_EQ(ads.interstitialShows, 0);
      continue;
    }
    // The ad covers the level, which waits under it for the ad to close.
    EXPECT_EQ(ads.interstitialShows, 1);
    h.Step(3);
    EXPECT_EQ(h.host().engine().screenNumber(), kLevelPlayerScreen);
    EXPECT_TRUE(ads.interstitialShowing());
    ads.CloseInterstitial();
    h.Step();
    EXPECT_EQ(h.host().engine().screenNumber(), kMainMenuScreen);
  }
}

TEST(InterstitialStep, NothingKeepsThePlayerFromTheMenu) {
  enum class Way { LoadFails, DevelopmentHost, NeverOpens, LeavesApplication, TestPlay };
  for (Way way : {Way::LoadFails, Way::DevelopmentHost, Way::NeverOpens, Way::LeavesApplication, Way::TestPlay}) {
    SCOPED_TRACE(static_cast<int>(way));
    HeadlessHost::Options o;
    o.developmentHost = way == Way::DevelopmentHost;
    LevelHost h(testing::BlankMap(10, 10), 5, o);
    ScriptedAds& ads = InstallScripted(h.host());
    if (way == Way::LoadFails) ads.interstitialLoad = ScriptedAds::Answer::Fail;
    if (way == Way::NeverOpens) ads.interstitialShow = ScriptedAds::Answer::Never;
    Data::Instance().testPlay = way == Way::TestPlay;
    h.Step();
    Wait(h.host(), 45);
    // A failed load is forgotten, and the count makes an ad due again.
    EXPECT_TRUE(Data::Instance().shouldShowInterstitial);
    Engine& e = h.host().engine();

    h.board().QuitMap();
    switch (way) {
      case Way::LoadFails:
      case Way::DevelopmentHost:
        EXPECT_EQ(ads.interstitialShows, 0);
        EXPECT_EQ(e.screenNumber(), kMainMenuScreen);
        break;
      case Way::TestPlay:
        // Back to the editor, without an ad.
        EXPECT_EQ(ads.interstitialShows, 0);
        EXPECT_EQ(e.screenNumber(), kMapEditorScreen);
        break;
      case Way::NeverOpens:
        // A second quit does not ask again; ten seconds without the ad
        // opening is enough waiting.
        h.board().QuitMap();
        EXPECT_EQ(ads.interstitialShows, 1);
        Wait(h.host(), 9.5);
        EXPECT_EQ(e.screenNumber(), kLevelPlayerScreen);
        Wait(h.host(), 0.6);
        EXPECT_EQ(e.screenNumber(), kMainMenuScreen);
        break;
      case Way::LeavesApplication:
        h.Step();
        ads.LeaveApplication();
        h.Step();
        EXPECT_EQ(e.screenNumber(), kMainMenuScreen);
        break;
    }
  }
}

// The house ads' card over the editor: nothing behind it reacts, a second
// quit adds no second card, and only its own button, from 2 seconds on,
// takes the designer to the menu.
TEST(InterstitialStep, TheHouseCardOverTheEditorHoldsEverythingBehindIt) {
  testing::EditorHost h;
  h.CustomMap(1, testing::Blank());
  Engine& e = h.engine();
  InstallAds(e, std::make_shared<HouseAds>(e.notices(), std::make_shared<HouseAdCards>(e)))
      .units = {"house-i", "house-r"};
  h.Open(1);
  Wait(h.host(), 40);
  ASSERT_TRUE(h.editor().mapsaved);
  h.Choose(0, ground::kGrass);
  h.Paint({{1, 1}});
  ASSERT_EQ(h.map().grounds[1 + 10 * 1], ground::kGrass);

  // Leaving with the map's settings open and the change unsaved: "Proceed"
  // brings the card over all of it.
  h.Tap("Settings");
  ASSERT_TRUE(h.Shown(h.editor().mapConfigurationPanel));
  h.editor().QuitEditor();
  h.Tap("Proceed");
  auto cards = [&] { return h.scene().FindObjectsOfType<HouseAdCard>(true).size(); };
  ASSERT_EQ(cards(), 1u);
  HouseAdCard& card = *h.scene().FindObjectOfType<HouseAdCard>(true);
  EXPECT_FALSE(h.Shown(card.closeButton->gameObject()));
  EXPECT_EQ(card.closeHint->text, "You can close this in 2 s");

  // Escape would close what is open behind; it reaches nothing.
  const bool question = h.Shown(h.editor().mapCloseConfirmation);
  h.Press(Key::Escape);
  h.Press(Key::Escape);
  EXPECT_TRUE(h.Shown(h.editor().mapConfigurationPanel));
  EXPECT_EQ(h.Shown(h.editor().mapCloseConfirmation), question);
  h.editor().QuitEditor();
  h.Step();
  EXPECT_EQ(cards(), 1u);
  h.editor().mapConfigurationPanel->SetActive(false);
  h.Paint({{3, 3}, {4, 3}});
  EXPECT_EQ(h.map().grounds[3 + 10 * 3], ground::kDesert);
  // Long past the wait for the ad to open: it did open, and closes by its button.
  Wait(h.host(), 11);
  EXPECT_EQ(h.screen(), kMapEditorScreen);
  ASSERT_TRUE(h.Shown(card.closeButton->gameObject()));
  EXPECT_FALSE(h.Shown(card.closeHint->gameObject()));

  h.Tap(card.closeButton->gameObject());
  EXPECT_EQ(h.screen(), kMainMenuScreen);
}

}  // namespace
}  // namespace gb
