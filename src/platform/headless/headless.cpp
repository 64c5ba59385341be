/*
 * Owns the services, clock and engine, and advances them one frame at a time. Input is fed before
 * a step so that this frame sees it, and time moves only after the frame.
 */
#include "platform/headless/headless.hpp"

#include "engine/version.hpp"

namespace gb {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(const Options& o) {
  services_.platform = Platform::Headless;
  services_.device = o.device;
  services_.isDevelopmentHost = o.developmentHost;
  services_.userDataFolder = o.userDataFolder;
  services_.packagedDataFolder = o.packagedDataFolder;
  services_.projectDataFolder = o.projectDataFolder;
  services_.versionText = kVersionText;
  services_.random().Seed(o.seed);
  frameMicros_ = o.frameMicros;
  // Services and clock are filled in before the engine is built on them; the first frame runs at
  // one second.
  clock_.Set(1'000'000);
  engine_ = std::make_unique<Engine>(services_, clock_);
}

void HeadlessHost::Step() {
  engine_->Frame();
  clock_.Advance(frameMicros_);
}

void HeadlessHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void HeadlessHost::PressKey(Key k) {
  input().FeedKey(k, true);
  Step();
  // No frame follows here, so the release waits for the next Step.
  input().FeedKey(k, false);
}

void HeadlessHost::Click(Vec2 p) {
  input().FeedPointerMove(p);
  input().FeedPointerButton(true);
  Step();
  input().FeedPointerButton(false);
}

}  // namespace gb
