#pragma once
// No advertising at all (--no-ads, and the development host): the network
// initialises, and every load fails at once, so the game leaves levels and
// the editor without an ad and a skip ends on its error text.

#include "ads/advertising.hpp"

namespace gb {

class NoAds final : public AdProvider {
 public:
  using AdProvider::AdProvider;
  void Initialize(std::function<void()> done) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnit) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnit) override;
};

}  // namespace gb
