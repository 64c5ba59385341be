#pragma once
// What the ads' tests share: the scripted network installed on a host's
// engine, seconds of real time on the hand-stepped clock, and the screen
// that is open.

#include <memory>

#include "ads/ads.hpp"
#include "ads/scripted_ads.hpp"
#include "engine/engine.hpp"
#include "platform/headless/headless.hpp"

namespace gb::testing {

inline ScriptedAds& InstallScripted(HeadlessHost& host) {
  auto ads = std::make_shared<ScriptedAds>(host.engine().notices());
  ads->units.interstitial = "unit-i";
  ads->units.rewarded = "unit-r";
  InstallAds(host.engine(), ads);
  return *ads;
}

// Real time moves on by `seconds` between two frames (the board's own step
// is clamped, so it plays on as slowly as ever).
inline void Wait(HeadlessHost& host, double seconds) {
  const int64_t before = host.frameMicros();
  host.SetFrameMicros(static_cast<int64_t>(seconds * 1e6));
  host.Step();
  host.SetFrameMicros(before);
  host.Step();
}

}  // namespace gb::testing
