#include "engine/engine.hpp"

#include <algorithm>
#include <string>

#include "engine/check.hpp"

namespace gb {

Engine::Engine(AppServices& services, const Clock& clock) : services_(services), clock_(clock) {
  frameTime_ = lastFrameTime_ = clock_.NowMicros();
  check_detail::AttachLog(&services_.log());
}

Engine::~Engine() {
  scene_.reset();
  locator_.Clear();
  notices_.Clear();
  check_detail::DetachLog(&services_.log());
}

void Engine::RegisterScreen(int number, ScreenBuilder builder) {
  screens_[number] = std::move(builder);
}

bool Engine::OpenScreen(int number) {
  if (!screens_.count(number)) {
    services_.log().Error("No screen number " + std::to_string(number) + ".");
    return false;
  }
  if (inFrame_)
    pendingScreen_ = number;
  else
    SwitchScreen(number);
  return true;
}

void Engine::SwitchScreen(int number) {
  // The old screen goes first, so singletons it registered are released
  // before the new screen's objects look for them.
  scene_.reset();
  focusRequest_ = nullptr;
  scene_ = std::make_unique<Scene>(*this, number);
  ++screensOpened_;
  screens_[number](*scene_);
  if (onScreenOpened) onScreenOpened(*this);
}

void Engine::Frame() {
  if (!scene_) return;
  inFrame_ = true;
  ++frame_;
  input_.Latch();
  gamepad_.Latch();
  lastFrameTime_ = frameTime_;
  frameTime_ = clock_.NowMicros();
  if (frame_ == 1) lastFrameTime_ = frameTime_;
  delta_ = std::clamp(static_cast<float>((frameTime_ - lastFrameTime_) / 1e6), 0.0f, 0.1f);

  Scene& s = *scene_;
  s.routines().BeginFrame(frame_, frameTime_);
  // Outside services' notices, between the latch and the starts. A handler
  // that opens a screen has it open at the end of the frame, as always.
  notices_.Deliver();
  s.RunStarts();
  // Music the screen before handed over and this one did not take stops.
  audio_.EndCarriedMusic();
  if (uiPass) uiPass(*this);
  fixedAccumulator_ += delta_;
  while (fixedAccumulator_ >= kFixedStep) {
    fixedAccumulator_ -= kFixedStep;
    s.RunFixedUpdates();
  }
  s.RunUpdates();
  s.routines().ResumeTimed();
  if (buildDrawList || onDraw) {
    BuildDrawList(s, screenSize_, drawList_);
    if (onDraw) onDraw(*this, drawList_);
  }
  ++drawCount_;
  s.routines().ResumeEndOfFrame();
  s.RunDestroys();
  inFrame_ = false;
  if (pendingScreen_ >= 0) {
    int n = pendingScreen_;
    pendingScreen_ = -1;
    SwitchScreen(n);
  }
}

}  // namespace gb
