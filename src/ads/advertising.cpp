/*
 * Carries notices from an ad to the game in two steps: Notify posts a closure, and the closure
 * later calls Deliver, which picks the matching handler as it is set at that moment. An unset
 * handler is skipped.
 */
#include "ads/advertising.hpp"

#include "engine/notice_queue.hpp"

namespace gb {

void InterstitialAd::Notify(InterstitialNotice n) {
  // A weak pointer, so a queued notice does not keep the ad alive. The lock holds it through
  // Deliver, even if the handler drops the last other reference.
  std::weak_ptr<InterstitialAd> self = weak_from_this();
  notices_.Post([self, n] {
    if (auto ad = self.lock()) ad->Deliver(n);
  });
}

void InterstitialAd::Deliver(InterstitialNotice n) {
  // Copied first: a handler may replace its own handlers.
  std::function<void()> handler;
  switch (n) {
    case InterstitialNotice::FailedToLoad: handler = onFailedToLoad; break;
    case InterstitialNotice::Opening: handler = onOpening; break;
    case InterstitialNotice::Closed: handler = onClosed; break;
    case InterstitialNotice::LeavingApplication: handler = onLeavingApplication; break;
  }
  if (handler) handler();
}

void RewardedAd::Notify(RewardedNotice n) {
  std::weak_ptr<RewardedAd> self = weak_from_this();
  notices_.Post([self, n] {
    if (auto ad = self.lock()) ad->Deliver(n);
  });
}

void RewardedAd::Deliver(RewardedNotice n) {
  // Copied for the same reason as in the interstitial's Deliver.
  std::function<void()> handler;
  switch (n) {
    case RewardedNotice::Loaded: handler = onLoaded; break;
    case RewardedNotice::FailedToLoad: handler = onFailedToLoad; break;
    case RewardedNotice::Opening: handler = onOpening; break;
    case RewardedNotice::FailedToShow: handler = onFailedToShow; break;
    case RewardedNotice::UserEarnedReward: handler = onUserEarnedReward; break;
    case RewardedNotice::Closed: handler = onClosed; break;
  }
  if (handler) handler();
}

}  // namespace gb
