#pragma once
// The desktop's advertising: no network, but the game's own full-screen
// cards. An interstitial card tells of one of the game's features and can
// be closed after 2 seconds; a rewarded card counts 5 seconds down, after
// which the reward is earned, and can be closed at any time (before the
// end of the count without the reward). Both load at once.
//
// The provider keeps the rules of the cards; the screens draw them
// (HouseCardPresenter, implemented with the game's widgets).

#include <functional>
#include <memory>

#include "ads/advertising.hpp"

namespace gb {

enum class HouseCardKind { Interstitial, Rewarded };

// The time rules of a card, on the seconds it has been shown.
class HouseCardClock {
 public:
  static constexpr double kInterstitialCloseAfter = 2.0;
  static constexpr double kRewardAfter = 5.0;

  explicit HouseCardClock(HouseCardKind kind) : kind_(kind) {}
  void Advance(double seconds) {
    if (seconds > 0) shown_ += seconds;
  }
  HouseCardKind kind() const { return kind_; }
  double shown() const { return shown_; }
  // Whether the close button is offered.
  bool closable() const { return kind_ == HouseCardKind::Rewarded || shown_ >= kInterstitialCloseAfter; }
  bool rewardEarned() const { return kind_ == HouseCardKind::Rewarded && shown_ >= kRewardAfter; }
  // Whole seconds left of the reward's count, as shown: 5 at the start, 1
  // in its last second, 0 once earned.
  int secondsLeft() const;

 private:
  HouseCardKind kind_;
  double shown_ = 0;
};

// What a card needs from the screen.
struct HouseCard {
  HouseCardKind kind = HouseCardKind::Interstitial;
  // Which of the features an interstitial tells of (they take turns).
  int message = 0;
  // The card's close button: called once, with whether the reward's count
  // had run out. A card that goes without it (its screen closing) calls it
  // too, with the reward as it stood.
  std::function<void(bool rewardEarned)> closed;
};

class HouseCardPresenter {
 public:
  virtual ~HouseCardPresenter() = default;
  // Puts the card over the current screen; false when it cannot.
  virtual bool Present(HouseCard card) = 0;
};

class HouseAds final : public AdProvider {
 public:
  static constexpr int kMessages = 4;

  HouseAds(NoticeQueue& notices, std::shared_ptr<HouseCardPresenter> cards);
  void Initialize(std::function<void()> done) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnit) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnit) override;

  // A card is on screen; no second one is put over it.
  bool cardShowing() const { return *showing_; }

 private:
  class Interstitial;
  class Rewarded;
  bool PresentCard(HouseCardKind kind, std::function<void(bool)> closed);
  std::shared_ptr<HouseCardPresenter> cards_;
  // Shared with the cards' callbacks, which may outlive a card's ad.
  std::shared_ptr<bool> showing_ = std::make_shared<bool>(false);
  int nextMessage_ = 0;
};

}  // namespace gb
