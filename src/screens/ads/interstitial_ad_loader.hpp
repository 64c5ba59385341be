#pragma once
// The interstitial step on the level player and the editor. At start it
// asks the network for an interstitial and, unless one is already due,
// counts the seconds of real time spent away from the main menu (across
// visits: the menu resets the count when it opens); at 40 an ad is due.
//
// ShowAd() is how both screens leave for the menu: with an ad due, loaded
// and not in the development host, the ad shows and its closing (or the
// player leaving the application) opens the menu; otherwise the menu opens
// at once. A network that has not reported the ad open within 10 seconds
// of ShowAd does not keep the player waiting: the menu opens then. A
// second ShowAd while one is under way does nothing.

#include <cstdint>
#include <memory>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "outcome/menu_exit.hpp"

namespace gb {

class InterstitialAd;

class InterstitialAdLoader : public ComponentBase<InterstitialAdLoader>, public MenuExit {
 public:
  static constexpr int kSecondsBeforeAd = 40;
  static constexpr double kOpeningTimeout = 10;

  std::shared_ptr<InterstitialAd> interstitial;

  void Start() override;
  // The count, on real time: whole seconds since it began on this screen.
  // (A routine would do, but a screen with one running is never at rest.)
  void Update() override;
  void ShowAd();
  void LeaveForMenu() override { ShowAd(); }

  // Whether ShowAd has been called and the ad it showed has opened.
  bool leaving() const { return leaving_; }
  bool adOpened() const { return opened_; }

 private:
  void RequestInterstitial();
  Routine WaitForOpening();
  void OpenMenu();
  bool counting_ = false;
  int64_t countStart_ = 0;
  int secondsCounted_ = 0;
  bool leaving_ = false;
  bool opened_ = false;
};

}  // namespace gb
