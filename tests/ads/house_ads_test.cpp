// The providers: the ad units read from the packaged data, the network that
// has no ads, and the house ads' rewarded card with its count.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_units.hpp"
#include "ads/house_ads.hpp"
#include "ads/no_ads.hpp"
#include "screens/ads/house_ad_cards.hpp"
#include "screens/ads/rewarded_skip.hpp"
#include "ads_host.hpp"
#include "../menu/menu_host.hpp"

namespace gb {
namespace {

using testing::MenuHost;
using testing::Wait;

TEST(AdUnits, AreReadFromTheirFileAndABadLineIsRefusedAlone) {
  struct Case {
    std::string text;
    std::string interstitial, rewarded;
    std::size_t problems;
  };
  const Case cases[] = {
      {"# units\ninterstitial = a-1\r\n  rewarded=b/2  \n", "a-1", "b/2", 0},
      {"interstitial = a\nrewarded = two words\n", "a", "", 2},  // a unit is one word; none then
      {"interstitial = a\nbanner = c\nrewarded\nrewarded = b\n", "a", "b", 2},
      {"interstitial = " + std::string(AdUnits::kMaxLength + 1, 'x') + "\nrewarded = b", "", "b", 2},
      {"", "", "", 2},
  };
  for (const Case& k : cases) {
    std::vector<std::string> problems;
    const AdUnits u = AdUnits::Parse(k.text, &problems);
    EXPECT_EQ(u.interstitial, k.interstitial) << k.text;
    EXPECT_EQ(u.rewarded, k.rewarded) << k.text;
    EXPECT_EQ(problems.size(), k.problems) << k.text;
  }
}

// Every answer of the network without ads is a failure, told as a notice in
// the next frame, never from inside the call that asked.
TEST(NoAds, EveryRequestFailsAtTheNextFrame) {
  HeadlessHost host;
  host.engine().RegisterScreen(0, [](Scene&) {});
  host.engine().OpenScreen(0);
  NoAds ads(host.engine().notices());
  std::vector<std::string> heard;
  auto interstitial = ads.CreateInterstitial("i");
  interstitial->onFailedToLoad = [&] { heard.push_back("interstitial failed"); };
  auto rewarded = ads.CreateRewarded("r");
  rewarded->onFailedToLoad = [&] {
    heard.push_back("rewarded failed");
    // Asking again from a handler is answered a frame later still.
    rewarded->Load();
  };
  ads.Initialize([&] { heard.push_back("initialised"); });
  interstitial->Load();
  rewarded->Load();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(interstitial->IsLoaded());
  host.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "interstitial failed", "rewarded failed"}));
  host.Step();
  EXPECT_EQ(heard.size(), 4u);
  // An ad let go of hears nothing more.
  rewarded.reset();
  host.Step();
  EXPECT_EQ(heard.size(), 4u);
}

TEST(HouseAds, TheRewardedCardCountsFiveSecondsAndOnlyThenCredits) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    MenuHost h;
    Engine& e = h.host().engine();
    InstallAds(e, std::make_shared<HouseAds>(e.notices(), std::make_shared<HouseAdCards>(e))).units = {"i", "r"};
    h.Progress(MenuHost::FreshProgress());
    h.CampaignMap(12, testing::NamedMap("Twelve", 2));
    h.Open();
    h.menu().PreviewMap(12, true);
    h.Step();
    h.Tap(h.menu().skipButton->gameObject());
    h.Tap(h.scene().FindObjectOfType<RewardedSkip>(true)->dialog.confirm->gameObject());
    h.Step(2);
    HouseAdCard* card = h.scene().FindObjectOfType<HouseAdCard>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->countLabel->text, "5");
    EXPECT_EQ(card->countCaption->text, "Reward in 5 s");
    // Closable at any time; before the end, without the reward.
    EXPECT_TRUE(card->closeButton->gameObject()->activeInHierarchy());
    Wait(h.host(), watched ? 3.2 : 3.0);
    EXPECT_EQ(card->countLabel->text, "2");
    if (watched) {
      Wait(h.host(), 1.8);
      EXPECT_EQ(card->countCaption->text, "Reward earned!");
      EXPECT_FALSE(card->countLabel->gameObject()->activeInHierarchy());
    }
    h.Tap(card->closeButton->gameObject());
    h.Step(3);
    CampaignData c;
    c.LoadCampaign(h.services());
    EXPECT_EQ(c.completedLevels[12], watched);
    EXPECT_EQ(c.stars, watched ? 3 : 0);
    if (!watched) {
      EXPECT_FALSE(h.menu().skipMapConfirmation->activeInHierarchy());
    }
  }
}

}  // namespace
}  // namespace gb
