#pragma once
// The advertising network as the game uses it, and nothing more:
// initialising it, an interstitial (full-screen) ad and a rewarded video,
// each loaded for an ad unit, asked whether it is loaded, and shown.
//
// Every notice (loaded, failed, opening, closed, reward earned, the player
// leaving the application) is queued on the engine's NoticeQueue and reaches
// the handlers between frames, on the game's thread: never from inside one
// of the game's calls, so a handler may call the ad again. A notice for an
// ad that no longer exists (its screen has gone) is dropped.
//
// Providers: HouseAds (the game's own full-screen cards, on the desktop),
// NoAds (every request fails at once) and ScriptedAds (tests).

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_units.hpp"

namespace gb {

class NoticeQueue;

// What an interstitial tells the game.
enum class InterstitialNotice { FailedToLoad, Opening, Closed, LeavingApplication };
// What a rewarded video tells the game.
enum class RewardedNotice { Loaded, FailedToLoad, Opening, FailedToShow, UserEarnedReward, Closed };

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(NoticeQueue& notices, std::string adUnit) : notices_(notices), adUnit_(std::move(adUnit)) {}
  virtual ~InterstitialAd() = default;
  // Loads an ad with an empty request.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> onFailedToLoad;
  // The ad covers the screen (a network that never says so leaves the game
  // to give up waiting).
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void()> onLeavingApplication;

  const std::string& adUnit() const { return adUnit_; }

 protected:
  // Queues a notice for the next frame; it is dropped if this ad is gone by then.
  void Notify(InterstitialNotice n);

 private:
  void Deliver(InterstitialNotice n);
  NoticeQueue& notices_;
  std::string adUnit_;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  RewardedAd(NoticeQueue& notices, std::string adUnit) : notices_(notices), adUnit_(std::move(adUnit)) {}
  virtual ~RewardedAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> onLoaded;
  std::function<void()> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onFailedToShow;
  std::function<void()> onUserEarnedReward;
  std::function<void()> onClosed;

  const std::string& adUnit() const { return adUnit_; }

 protected:
  void Notify(RewardedNotice n);

 private:
  void Deliver(RewardedNotice n);
  NoticeQueue& notices_;
  std::string adUnit_;
};

class AdProvider {
 public:
  explicit AdProvider(NoticeQueue& notices) : notices_(notices) {}
  virtual ~AdProvider() = default;
  AdProvider(const AdProvider&) = delete;
  AdProvider& operator=(const AdProvider&) = delete;

  // Starts the network; `done` follows as a notice.
  virtual void Initialize(std::function<void()> done) = 0;
  // A new ad for `adUnit`, not loaded yet. The game owns it; notices stop
  // when it lets go of it.
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnit) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnit) = 0;

  // The ad units the game asks for, read from the settings at start.
  AdUnits units;

 protected:
  NoticeQueue& notices() { return notices_; }

 private:
  NoticeQueue& notices_;
};

}  // namespace gb
