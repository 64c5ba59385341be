// The rewarded skip of a campaign map, from the menu's preview and from the
// level: who may skip, what the dialog says, and which notices credit the
// map noted when the skip began.

#include <gtest/gtest.h>

#include <string>

#include "data/screen_numbers.hpp"
#include "screens/ads/rewarded_skip.hpp"
#include "ads_host.hpp"
#include "../game/level_host.hpp"
#include "../menu/menu_host.hpp"

namespace gb {
namespace {

using testing::InstallScripted;
using testing::LevelHost;
using testing::MenuHost;

CampaignData Stored(AppServices& services) {
  CampaignData c;
  c.LoadCampaign(services);
  return c;
}

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

// The menu with campaign maps 12 (difficulty 2) and 150 (difficulty 4), the
// scripted network and the preview of `id` open.
struct MenuSkip {
  explicit MenuSkip(int id, CampaignData progress = MenuHost::FreshProgress(10, 10)) : ads(InstallScripted(h.host())) {
    h.Progress(progress);
    h.CampaignMap(12, testing::NamedMap("Twelve", 2));
    h.CampaignMap(150, testing::NamedMap("Hundred and fifty", 4));
    h.CustomMap(1, testing::NamedMap("Mine"));
    h.Open();
    h.menu().PreviewMap(id, true);
    h.Step();
  }
  RewardedSkip& skip() { return *h.scene().FindObjectOfType<RewardedSkip>(true); }
  // The preview's skip button, then the dialog's confirm.
  void AskAndConfirm() {
    h.Tap(h.menu().skipButton->gameObject());
    h.Tap(skip().dialog.confirm->gameObject());
    h.Step(2);
  }
  MenuHost h;
  ScriptedAds& ads;
};

TEST(MapSkip, TheWatchedVideoCreditsTheMapsStarsOnceAndSavesFirst) {
  struct Case {
    int id;
    int stars, tutorialStars;
  };
  for (const Case& k : {Case{12, 13, 13}, Case{150, 15, 10}}) {
    SCOPED_TRACE(k.id);
    MenuSkip m(k.id);
    m.AskAndConfirm();
    ASSERT_TRUE(m.ads.rewardedShowing());
    EXPECT_EQ(m.ads.unitsAsked.back(), "unit-r");
    m.ads.EarnReward();
    m.ads.CloseRewarded();
    m.h.Step();
    const CampaignData c = Stored(m.h.services());
    EXPECT_TRUE(c.completedLevels[static_cast<std::size_t>(k.id)]);
    EXPECT_FALSE(c.solvedLevels[static_cast<std::size_t>(k.id)]);
    EXPECT_EQ(c.stars, k.stars);
    EXPECT_EQ(c.tutorialStars, k.tutorialStars);
    // A fresh menu, which read the saved record: the map is done, the
    // button is no longer offered.
    m.h.Step();
    EXPECT_EQ(m.h.menu().levelToSkip, -1);
    m.h.menu().PreviewMap(k.id, true);
    EXPECT_FALSE(m.h.menu().skipButton->interactable);
  }
}

TEST(MapSkip, CompletedAndCustomMapsAndLevelsThatEndedAreRefused) {
  CampaignData done = MenuHost::FreshProgress(10, 10);
  done.completedLevels[12] = true;
  {
    MenuSkip m(12, done);
    m.skip().SkipLevel();
    m.h.menu().SkipLevel();
    EXPECT_EQ(m.ads.rewardedCreated, 0);
    EXPECT_FALSE(Shown(m.h.menu().skipMapConfirmation));
    m.h.menu().PreviewMap(1, false);
    m.h.menu().SkipLevel();
    EXPECT_EQ(m.ads.rewardedCreated, 0);
  }
  // In the level: a custom map, and a campaign map once its level has ended.
  for (int campaign : {0, 150}) {
    LevelHost h(testing::BlankMap(10, 10), campaign);
    ScriptedAds& ads = InstallScripted(h.host());
    h.Step();
    h.board().off = campaign != 0;
    h.panel().skipButton->onClick.Invoke();
    h.board().SkipLevel();
    h.Step();
    EXPECT_EQ(ads.rewardedCreated, 0) << campaign;
    EXPECT_EQ(h.board().levelToSkip, -1);
  }
}

TEST(MapSkip, FromTheLevelTheRewardCreditsTheMapAndOpensTheMenu) {
  MapData map = testing::BlankMap(10, 10);
  map.difficulty = 4;
  LevelHost h(map, 150);
  ScriptedAds& ads = InstallScripted(h.host());
  h.Step();
  RewardedSkip& skip = *h.scene().FindObjectOfType<RewardedSkip>(true);
  h.panel().skipButton->onClick.Invoke();
  EXPECT_TRUE(Shown(skip.dialog.panel));
  EXPECT_TRUE(h.board().paused);
  skip.dialog.confirm->onClick.Invoke();
  EXPECT_EQ(h.board().levelToSkip, 150);
  EXPECT_EQ(skip.starsToGet, 5);
  h.Step(2);
  ASSERT_TRUE(ads.rewardedShowing());
  ads.CloseRewarded();
  ads.EarnReward();
  h.Step();
  EXPECT_EQ(h.host().engine().screenNumber(), kMainMenuScreen);
  const CampaignData c = Stored(h.services());
  EXPECT_TRUE(c.completedLevels[150]);
  EXPECT_EQ(c.stars, 5);
  EXPECT_EQ(c.tutorialStars, 0);
}

// The network may tell of the reward just after the closing: the closing
// waits a frame for it. A reward later than that finds no skip under way.
TEST(MapSkip, ARewardJustAfterTheClosingStillCreditsOneTwoFramesLaterDoesNot) {
  for (int framesBetween : {0, 1, 2}) {
    SCOPED_TRACE(framesBetween);
    MenuSkip m(12);
    m.AskAndConfirm();
    ASSERT_TRUE(m.ads.rewardedShowing());
    m.ads.CloseRewarded();
    for (int i = 0; i < framesBetween; ++i) m.h.Step();
    m.ads.EarnReward();
    m.h.Step();
    m.h.Step();
    const bool credited = framesBetween < 2;
    EXPECT_EQ(Stored(m.h.services()).completedLevels[12], credited);
    EXPECT_EQ(Stored(m.h.services()).stars, credited ? 13 : 10);
    if (!credited) {
      // Still on the same menu, the dialog closed, the skip idle again.
      EXPECT_FALSE(Shown(m.h.menu().skipMapConfirmation));
      EXPECT_EQ(m.h.menu().levelToSkip, -1);
      EXPECT_FALSE(m.skip().adLoading);
    }
  }
}

TEST(MapSkip, TheDialogSaysWhatIsHappeningInBothLanguages) {
  struct Texts {
    const char *language, *question, *loading, *error;
  };
  const Texts languages[] = {
      {"English", "Watch a video ad to skip map and get the stars?", "Loading video ad...",
       "An error has occurred. Try again later."},
      {"Português", "Assistir a um anúncio para pular a fase e receber as estrelas?", "Carregando publicidade...",
       "Ocorreu um erro. Tente novamente mais tarde."},
  };
  for (const Texts& t : languages) {
    SCOPED_TRACE(t.language);
    MenuSkip m(12);
    m.h.menu().SetLanguage(t.language);
    m.ads.rewardedLoad = ScriptedAds::Answer::Fail;
    SkipDialog& d = m.skip().dialog;
    auto only = [&](const Label* shown) {
      for (const Label* l : {d.skipConfirmationText, d.skipLoadingText, d.skipErrorText})
        EXPECT_EQ(Shown(l->gameObject()), l == shown) << l->text;
    };
    m.h.Tap(m.h.menu().skipButton->gameObject());
    only(d.skipConfirmationText);
    EXPECT_EQ(d.skipConfirmationText->text, t.question);

    m.skip().SkipLevel();
    only(d.skipLoadingText);
    EXPECT_EQ(d.skipLoadingText->text, t.loading);

    // The failure keeps the dialog open on its error, the skip idle.
    m.h.Step();
    only(d.skipErrorText);
    EXPECT_EQ(d.skipErrorText->text, t.error);
    EXPECT_TRUE(Shown(d.panel));
    EXPECT_EQ(m.h.menu().levelToSkip, -1);
    m.h.Tap(d.closeError->gameObject());
    EXPECT_FALSE(Shown(d.panel));
  }
}

// A network that never answers: the dialog stays on its loading text until
// the player closes it, which ends the skip; the answer, should it come
// after all, changes nothing. A failed show ends on the error.
TEST(MapSkip, ANetworkThatNeverAnswersDoesNotTrapThePlayer) {
  MenuSkip m(12);
  m.ads.rewardedLoad = ScriptedAds::Answer::Never;
  m.AskAndConfirm();
  m.h.Step(30);
  SkipDialog& d = m.skip().dialog;
  EXPECT_EQ(d.shown(), SkipDialog::State::Loading);
  // The loading state is refused a second start.
  m.skip().SkipLevel();
  EXPECT_EQ(m.ads.rewardedCreated, 1);
  m.h.Press(Key::Escape);
  EXPECT_FALSE(Shown(d.panel));
  EXPECT_FALSE(m.skip().adLoading);
  EXPECT_EQ(m.h.menu().levelToSkip, -1);
  m.ads.EarnReward();
  m.ads.CloseRewarded();
  m.h.Step(3);
  EXPECT_FALSE(Stored(m.h.services()).completedLevels[12]);
  EXPECT_FALSE(Shown(d.panel));

  // Idle again: a new skip is taken, and a show that fails ends on the error.
  m.ads.rewardedLoad = ScriptedAds::Answer::Succeed;
  m.ads.rewardedShow = ScriptedAds::Answer::Fail;
  m.AskAndConfirm();
  m.h.Step(2);
  EXPECT_EQ(m.ads.rewardedCreated, 2);
  EXPECT_EQ(d.shown(), SkipDialog::State::Error);
  EXPECT_TRUE(Shown(d.panel));
}

TEST(MapSkip, EscapeInTheLevelClosesALoadingSkipAndEndsIt) {
  LevelHost h(testing::BlankMap(10, 10), 150);
  ScriptedAds& ads = InstallScripted(h.host());
  ads.rewardedLoad = ScriptedAds::Answer::Never;
  h.Step();
  RewardedSkip& skip = *h.scene().FindObjectOfType<RewardedSkip>(true);
  h.panel().skipButton->onClick.Invoke();
  skip.dialog.confirm->onClick.Invoke();
  h.Step(5);
  ASSERT_EQ(skip.dialog.shown(), SkipDialog::State::Loading);
  h.host().PressKey(Key::Escape);
  h.Step(2);
  EXPECT_FALSE(Shown(skip.dialog.panel));
  EXPECT_FALSE(skip.adLoading);
  EXPECT_EQ(h.board().levelToSkip, -1);
  EXPECT_FALSE(h.board().paused);
}

}  // namespace
}  // namespace gb
