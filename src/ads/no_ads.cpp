/*
 * Stands in for an ad network with nothing to offer: its ads answer a load with a failure notice
 * and at no time count as loaded.
 */
#include "ads/no_ads.hpp"

#include "engine/notice_queue.hpp"

namespace gb {

namespace {

class NoInterstitial final : public InterstitialAd {
 public:
  using InterstitialAd::InterstitialAd;
  void Load() override { Notify(InterstitialNotice::FailedToLoad); }
  bool IsLoaded() const override { return false; }
  // Posts nothing, unlike the rewarded Show below, so a caller that waits for a notice after this
  // call gets none from it.
  void Show() override {}
};

class NoRewarded final : public RewardedAd {
 public:
  using RewardedAd::RewardedAd;
  void Load() override { Notify(RewardedNotice::FailedToLoad); }
  bool IsLoaded() const override { return false; }
  void Show() override { Notify(RewardedNotice::FailedToShow); }
};

}  // namespace

void NoAds::Initialize(std::function<void()> done) { notices().Post(std::move(done)); }

std::shared_ptr<InterstitialAd> NoAds::CreateInterstitial(const std::string& adUnit) {
  return std::make_shared<NoInterstitial>(notices(), adUnit);
}

std::shared_ptr<RewardedAd> NoAds::CreateRewarded(const std::string& adUnit) {
  return std::make_shared<NoRewarded>(notices(), adUnit);
}

}  // namespace gb
