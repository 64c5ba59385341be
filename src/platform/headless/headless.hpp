#pragma once
// The engine without a window. The caller steps frames and drives input;
// time comes from a hand-stepped clock (1/60 s per frame unless told
// otherwise), so tests and tools are exact and fast.

#include <memory>
#include <string>

#include "engine/engine.hpp"

namespace gb {

class HeadlessHost {
 public:
  struct Options {
    // Folder the per-user data goes to; empty keeps everything in memory-free
    // defaults (tests that write files give a temporary folder).
    std::string userDataFolder;
    std::string packagedDataFolder;
    std::string projectDataFolder;
    bool developmentHost = false;
    // Nothing by default: no keys, no pointer, plain pictures.
    DeviceCapabilities device;
    uint64_t seed = 1;
    int64_t frameMicros = 16667;
  };

  HeadlessHost();
  explicit HeadlessHost(const Options& options);

  Engine& engine() { return *engine_; }
  AppServices& services() { return services_; }
  ManualClock& clock() { return clock_; }
  Input& input() { return engine_->input(); }
  Scene& scene() { return engine_->scene(); }

  // Runs one frame, then moves the clock on by one frame's time.
  void Step();
  void Step(int frames);
  // Runs frames until the predicate holds or `maxFrames` ran; true if it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }

  // A key pressed for one frame: down before the next frame, up before the one after.
  void PressKey(Key k);
  // A click at a screen position (pointer down for one frame, then up).
  void Click(Vec2 screenPos);

  int64_t frameMicros() const { return frameMicros_; }
  void SetFrameMicros(int64_t us) { frameMicros_ = us; }

 private:
  AppServices services_;
  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  int64_t frameMicros_ = 16667;
};

}  // namespace gb
