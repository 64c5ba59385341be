/*
 * Asks for one interstitial as the screen starts, counts real seconds until an ad is due, and
 * leaves for the main menu through the ad or straight away. The due flag and the running total
 * live in Data and so carry over between visits, while the start time and the exit state belong to
 * this loader. Once ShowAd has shown an ad, its callbacks or the opening timeout bring the menu.
 */
#include "screens/ads/interstitial_ad_loader.hpp"

#include "ads/ads.hpp"
#include "data/data.hpp"
#include "data/screen_numbers.hpp"
#include "engine/app_services.hpp"
#include "engine/engine.hpp"

namespace gb {

void InterstitialAdLoader::Start() {
  RequestInterstitial();
  counting_ = !Data::Instance().shouldShowInterstitial;
  countStart_ = engine().frameTimeMicros();
}

void InterstitialAdLoader::RequestInterstitial() {
  AdProvider& ads = Ads(engine());
  interstitial = ads.CreateInterstitial(ads.units.interstitial);
  interstitial->onFailedToLoad = [] {
    // The count, if it is still running, may make one due again.
    Data::Instance().shouldShowInterstitial = false;
  };
  interstitial->onOpening = [this] { opened_ = true; };
  interstitial->onClosed = [this] { OpenMenu(); };
  interstitial->onLeavingApplication = [this] { OpenMenu(); };
  interstitial->Load();
}

void InterstitialAdLoader::Update() {
  if (!counting_) return;
  Data& data = Data::Instance();
  const int64_t now = engine().frameTimeMicros();
  // A slow frame may span several seconds, so the loop catches up: with 1 counted and 3.2 s
  // elapsed, it runs for 2 and 3. The start time stays put, so the 0.2 s left over still counts.
  while (counting_ && now - countStart_ >= static_cast<int64_t>(secondsCounted_ + 1) * 1'000'000) {
    ++secondsCounted_;
    ++data.interstitialTimerCounter;
    if (data.interstitialTimerCounter >= kSecondsBeforeAd) {
      data.shouldShowInterstitial = true;
      counting_ = false;
    }
  }
}

void InterstitialAdLoader::ShowAd() {
  if (leaving_) return;
  leaving_ = true;
  if (Data::Instance().shouldShowInterstitial && interstitial && interstitial->IsLoaded() &&
      !services().isDevelopmentHost) {
    interstitial->Show();
    StartRoutine(WaitForOpening());
    return;
  }
  OpenMenu();
}

Routine InterstitialAdLoader::WaitForOpening() {
  co_await SecondsRealtime{kOpeningTimeout};
  // An ad that did open closes by its own button.
  if (!opened_) {
    log().Warning("The interstitial ad did not open within 10 seconds; leaving without it.");
    OpenMenu();
  }
}

void InterstitialAdLoader::OpenMenu() { engine().OpenScreen(kMainMenuScreen); }

}  // namespace gb
