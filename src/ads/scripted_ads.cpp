/*
 * Turns the provider's public answer fields into the behaviour of its ads. An ad reads those
 * fields, and adds to the provider's counters, at the moment of each Load or Show, so a test can
 * change an answer between two calls. A load is used up by the show that opens, and the ad then
 * counts as showing until it is told of its end. The provider keeps only a weak pointer to the
 * newest ad of each kind, so the viewer's calls do nothing once its owners let go.
 */
#include "ads/scripted_ads.hpp"

#include "engine/notice_queue.hpp"

namespace gb {

class ScriptedAds::Interstitial final : public InterstitialAd {
 public:
  Interstitial(NoticeQueue& q, const std::string& unit, ScriptedAds& owner) : InterstitialAd(q, unit), owner_(owner) {}
  void Load() override {
    ++owner_.interstitialLoads;
    // Success posts no notice, unlike the rewarded Load: it shows only through IsLoaded.
    if (owner_.interstitialLoad == Answer::Succeed) loaded_ = true;
    else if (owner_.interstitialLoad == Answer::Fail) Notify(InterstitialNotice::FailedToLoad);
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    ++owner_.interstitialShows;
    // Fail and Never end alike here, without a notice; a load already made is kept for a later
    // Show.
    if (!loaded_ || owner_.interstitialShow != Answer::Succeed) return;
    loaded_ = false;
    showing = true;
    Notify(InterstitialNotice::Opening);
  }
  void Tell(InterstitialNotice n) {
    if (n == InterstitialNotice::Closed || n == InterstitialNotice::LeavingApplication) showing = false;
    Notify(n);
  }
  bool showing = false;

 private:
  ScriptedAds& owner_;
  bool loaded_ = false;
};

class ScriptedAds::Rewarded final : public RewardedAd {
 public:
  Rewarded(NoticeQueue& q, const std::string& unit, ScriptedAds& owner) : RewardedAd(q, unit), owner_(owner) {}
  void Load() override {
    ++owner_.rewardedLoads;
    if (owner_.rewardedLoad == Answer::Succeed) {
      loaded_ = true;
      Notify(RewardedNotice::Loaded);
    } else if (owner_.rewardedLoad == Answer::Fail) {
      Notify(RewardedNotice::FailedToLoad);
    }
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    ++owner_.rewardedShows;
    // Tested before loaded_, so under Never even an ad that was not loaded stays silent.
    if (owner_.rewardedShow == Answer::Never) return;
    if (!loaded_ || owner_.rewardedShow == Answer::Fail) {
      Notify(RewardedNotice::FailedToShow);
      return;
    }
    loaded_ = false;
    showing = true;
    Notify(RewardedNotice::Opening);
  }
  void Tell(RewardedNotice n) {
    // Earning the reward leaves the ad showing; only Closed ends it.
    if (n == RewardedNotice::Closed) showing = false;
    Notify(n);
  }
  bool showing = false;

 private:
  // A plain reference, so the provider must outlive any ad still being loaded or shown.
  ScriptedAds& owner_;
  bool loaded_ = false;
};

void ScriptedAds::Initialize(std::function<void()> done) {
  ++initializeCalls;
  // Fail still calls back, just as Succeed does.
  if (initialize != Answer::Never) notices().Post(std::move(done));
}

std::shared_ptr<InterstitialAd> ScriptedAds::CreateInterstitial(const std::string& adUnit) {
  ++interstitialsCreated;
  unitsAsked.push_back(adUnit);
  auto ad = std::make_shared<Interstitial>(notices(), adUnit, *this);
  lastInterstitial_ = ad;
  return ad;
}

std::shared_ptr<RewardedAd> ScriptedAds::CreateRewarded(const std::string& adUnit) {
  ++rewardedCreated;
  unitsAsked.push_back(adUnit);
  auto ad = std::make_shared<Rewarded>(notices(), adUnit, *this);
  lastRewarded_ = ad;
  return ad;
}

void ScriptedAds::CloseInterstitial() {
  if (auto ad = lastInterstitial_.lock()) ad->Tell(InterstitialNotice::Closed);
}

void ScriptedAds::LeaveApplication() {
  if (auto ad = lastInterstitial_.lock()) ad->Tell(InterstitialNotice::LeavingApplication);
}

void ScriptedAds::EarnReward() {
  if (auto ad = lastRewarded_.lock()) ad->Tell(RewardedNotice::UserEarnedReward);
}

void ScriptedAds::CloseRewarded() {
  if (auto ad = lastRewarded_.lock()) ad->Tell(RewardedNotice::Closed);
}

bool ScriptedAds::interstitialShowing() const {
  auto ad = lastInterstitial_.lock();
  return ad && ad->showing;
}

bool ScriptedAds::rewardedShowing() const {
  auto ad = lastRewarded_.lock();
  return ad && ad->showing;
}

}  // namespace gb
