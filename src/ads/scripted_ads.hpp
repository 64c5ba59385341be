#pragma once
// A provider for tests, answering as the test tells it: loads succeed, fail
// or never answer; shows open, fail or never answer; and the test, as the
// viewer of the ad on screen, closes it, leaves the application or earns
// the reward, in any order and on any frame. Every answer is a notice, as
// a real network's would be.

#include <memory>
#include <vector>

#include "ads/advertising.hpp"

namespace gb {

class ScriptedAds final : public AdProvider {
 public:
  enum class Answer { Succeed, Fail, Never };

  using AdProvider::AdProvider;

  // How the next loads and shows answer (a show that succeeds opens).
  Answer interstitialLoad = Answer::Succeed;
  Answer interstitialShow = Answer::Succeed;
  Answer rewardedLoad = Answer::Succeed;
  Answer rewardedShow = Answer::Succeed;
  // Never: the initialisation's callback does not come either.
  Answer initialize = Answer::Succeed;

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnit) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnit) override;

  // The viewer, or a network answering late, on the ad made last (nothing
  // when it is gone): whether it was shown or not, as a careless network
  // might.
  void CloseInterstitial();
  void LeaveApplication();
  void EarnReward();
  void CloseRewarded();

  // What the game asked for.
  int initializeCalls = 0;
  int interstitialsCreated = 0, interstitialLoads = 0, interstitialShows = 0;
  int rewardedCreated = 0, rewardedLoads = 0, rewardedShows = 0;
  std::vector<std::string> unitsAsked;
  // Whether the ad made last still exists and shows.
  bool interstitialShowing() const;
  bool rewardedShowing() const;

 private:
  class Interstitial;
  class Rewarded;
  std::weak_ptr<Interstitial> lastInterstitial_;
  std::weak_ptr<Rewarded> lastRewarded_;
};

}  // namespace gb
