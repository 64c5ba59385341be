/*
 * Shows the game's own cards as ads, through a presenter that may be absent. An ad's Show asks
 * PresentCard for the screen, and the card's closing callback comes back to the ad, which queues
 * the notices. One flag, shared by both kinds of ad, keeps a second card from opening over the
 * first.
 */
#include "ads/house_ads.hpp"

#include <cmath>

#include "engine/notice_queue.hpp"

namespace gb {

int HouseCardClock::secondsLeft() const {
  if (kind_ != HouseCardKind::Rewarded || rewardEarned()) return 0;
  // Rounds up, so 2.3 seconds left reads 3. The small subtraction absorbs floating-point error:
  // 3.0000000001 still reads 3, not 4.
  return static_cast<int>(std::ceil(kRewardAfter - shown_ - 1e-9));
}

class HouseAds::Interstitial final : public InterstitialAd {
 public:
  // The ad keeps a plain reference to its provider, so the provider must still exist whenever Show
  // is called.
  Interstitial(NoticeQueue& q, const std::string& unit, HouseAds& owner) : InterstitialAd(q, unit), owner_(owner) {}
  void Load() override {
    // An unknown unit fails, as a network's would.
    if (adUnit().empty()) Notify(InterstitialNotice::FailedToLoad);
    else loaded_ = true;
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_) return;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    // The callback holds the ad weakly, so an open card does not keep it alive. If the card is
    // refused, no notice is sent and the ad stays loaded for another try.
    if (!owner_.PresentCard(HouseCardKind::Interstitial, [self](bool) {
          if (auto ad = std::static_pointer_cast<Interstitial>(self.lock())) ad->Notify(InterstitialNotice::Closed);
        }))
      return;
    // Each ad is shown once.
    loaded_ = false;
    Notify(InterstitialNotice::Opening);
  }

 private:
  HouseAds& owner_;
  bool loaded_ = false;
};

class HouseAds::Rewarded final : public RewardedAd {
 public:
  Rewarded(NoticeQueue& q, const std::string& unit, HouseAds& owner) : RewardedAd(q, unit), owner_(owner) {}
  void Load() override {
    if (adUnit().empty()) {
      Notify(RewardedNotice::FailedToLoad);
      return;
    }
    loaded_ = true;
    Notify(RewardedNotice::Loaded);
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    std::weak_ptr<RewardedAd> self = weak_from_this();
    // An ad that is not loaded and a card that is refused both end in FailedToShow; a refused card
    // leaves the ad loaded.
    if (!loaded_ || !owner_.PresentCard(HouseCardKind::Rewarded, [self](bool earned) {
          auto ad = std::static_pointer_cast<Rewarded>(self.lock());
          if (!ad) return;
          // The reward first, then the card closes: the order a player
          // watching to the end expects.
          if (earned) ad->Notify(RewardedNotice::UserEarnedReward);
          ad->Notify(RewardedNotice::Closed);
        })) {
      Notify(RewardedNotice::FailedToShow);
      return;
    }
    loaded_ = false;
    Notify(RewardedNotice::Opening);
  }

 private:
  HouseAds& owner_;
  bool loaded_ = false;
};

HouseAds::HouseAds(NoticeQueue& notices, std::shared_ptr<HouseCardPresenter> cards)
    : AdProvider(notices), cards_(std::move(cards)) {}

void HouseAds::Initialize(std::function<void()> done) { notices().Post(std::move(done)); }

std::shared_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string& adUnit) {
  return std::make_shared<Interstitial>(notices(), adUnit, *this);
}

std::shared_ptr<RewardedAd> HouseAds::CreateRewarded(const std::string& adUnit) {
  return std::make_shared<Rewarded>(notices(), adUnit, *this);
}

bool HouseAds::PresentCard(HouseCardKind kind, std::function<void(bool)> closed) {
  if (*showing_ || !cards_) return false;
  HouseCard card;
  card.kind = kind;
  card.message = nextMessage_;
  // The callback captures the flag itself, not the provider, so it can still run after the
  // provider is gone. It clears the flag before calling closed, so that call may already present
  // another card.
  std::shared_ptr<bool> showing = showing_;
  card.closed = [showing, closed = std::move(closed)](bool earned) {
    *showing = false;
    closed(earned);
  };
  *showing_ = true;
  // The flag is set before this call: were the card closed during Present, setting it afterwards
  // would leave it stuck at true.
  if (!cards_->Present(std::move(card))) {
    *showing_ = false;
    return false;
  }
  // Only an interstitial that was accepted moves the message on, wrapping from kMessages - 1 to 0;
  // a rewarded card uses the current one without advancing it.
  if (kind == HouseCardKind::Interstitial) nextMessage_ = (nextMessage_ + 1) % kMessages;
  return true;
}

}  // namespace gb
