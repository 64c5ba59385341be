#include "screens/ads/rewarded_skip.hpp"

#include <string>

#include "ads/ads.hpp"
#include "data/campaign_data.hpp"
#include "data/data.hpp"
#include "data/screen_numbers.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "outcome/outcome_rules.hpp"

namespace gb {

void RewardedSkip::Start() {
  if (!campaigndata) campaigndata = FindObjectOfType<CampaignData>(true);
}

bool RewardedSkip::Refused() const {
  const Data& data = Data::Instance();
  if (adLoading || data.loadedCustomMapID != 0 || data.loadedCampaignMapID < 1) return true;
  const auto id = static_cast<std::size_t>(data.loadedCampaignMapID);
  if (campaigndata && id < campaigndata->completedLevels.size() && campaigndata->completedLevels[id]) return true;
  return refused && refused();
}

void RewardedSkip::OpenSkipDialog() {
  if (Refused()) return;
  dialog.Show(SkipDialog::State::Question);
  if (openDialog) openDialog();
}

void RewardedSkip::SkipLevel() {
  if (Refused()) return;
  // The map is noted now: whatever the screen shows later, this one is credited.
  SetLevelToSkip(Data::Instance().loadedCampaignMapID);
  starsToGet = (difficulty ? difficulty() : 0) + 1;
  adLoading = true;
  dialog.Show(SkipDialog::State::Loading);
  LoadVideoAd();
}

void RewardedSkip::LoadVideoAd() {
  AdProvider& ads = Ads(engine());
  // A new ad each time: the notices of an earlier one stop with it.
  rewardedAd = ads.CreateRewarded(ads.units.rewarded);
  rewardedAd->onLoaded = [this] { HandleAdLoaded(); };
  rewardedAd->onFailedToLoad = [this] { HandleAdFailedToLoad(); };
  rewardedAd->onOpening = [this] { HandleAdOpening(); };
  rewardedAd->onFailedToShow = [this] { HandleAdFailedToShow(); };
  rewardedAd->onUserEarnedReward = [this] { HandleUserEarnedReward(); };
  rewardedAd->onClosed = [this] { HandleAdClosed(); };
  rewardedAd->Load();
}

// The answers of a skip the player has already given up (by closing the
// dialog) change nothing: a video loaded late is not shown, a late failure
// does not reopen the dialog on its error.
void RewardedSkip::HandleAdLoaded() {
  if (!adLoading || !rewardedAd) return;
  if (rewardedAd->IsLoaded())
    rewardedAd->Show();
  else
    SkipComplete(true);
}

void RewardedSkip::HandleAdFailedToLoad() {
  if (adLoading) SkipComplete(true);
}

void RewardedSkip::HandleAdOpening() {}

void RewardedSkip::HandleAdFailedToShow() {
  if (adLoading) SkipComplete(true);
}

void RewardedSkip::HandleAdClosed() {
  if (!adLoading || waiting_) return;
  waiting_ = StartRoutine(WaitForReward());
}

Routine RewardedSkip::WaitForReward() {
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  waiting_ = 0;
  if (adLoading) SkipComplete(false);
}

void RewardedSkip::HandleUserEarnedReward() {
  if (LevelToSkip() < 0) return;
  if (waiting_) {
    StopRoutine(waiting_);
    waiting_ = 0;
  }
  Credit();
  // Saved before the menu opens: a crash now loses nothing; where writes
  // are kept later (a browser), the menu waits until it is.
  services().WhenStored([&e = engine()] { e.OpenScreen(kMainMenuScreen); });
}

void RewardedSkip::Credit() {
  const int id = LevelToSkip();
  if (!campaigndata) {
    log().Error("No progress record to credit the skipped map " + std::to_string(id) + " to.");
    return;
  }
  const auto i = static_cast<std::size_t>(id);
  if (i >= campaigndata->completedLevels.size()) {
    log().Error("Campaign map " + std::to_string(id) + " lies beyond the progress record; the skip credits nothing.");
    return;
  }
  // Stars come once, when a map first becomes completed.
  if (!campaigndata->completedLevels[i]) {
    campaigndata->completedLevels[i] = true;
    if (id < OutcomeRules::kTutorialMaps) campaigndata->tutorialStars += starsToGet;
    campaigndata->stars += starsToGet;
  }
  campaigndata->SaveCampaign(services());
}

void RewardedSkip::SkipComplete(bool error) {
  adLoading = false;
  SetLevelToSkip(-1);
  starsToGet = 0;
  if (waiting_) {
    StopRoutine(waiting_);
    waiting_ = 0;
  }
  if (error) {
    dialog.Show(SkipDialog::State::Error);
    return;
  }
  dialog.Show(SkipDialog::State::Question);
  if (closeDialog) closeDialog();
}

void RewardedSkip::DialogClosed() {
  if (adLoading) SkipComplete(false);
}

}  // namespace gb
