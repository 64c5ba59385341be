#pragma once
// The frame loop. One Frame() call runs one whole frame in this fixed order:
//
//   1. the frame counter moves on; input and the frame's time are latched
//      (and notices posted by outside services since the last frame are
//      delivered: see NoticeQueue)
//   2. pending Starts (objects created before this frame began)
//   3. the widget pass (pointer, touches and keys reach widgets first)
//   4. FixedUpdate, once per 0.02 s of frame time that has built up
//   5. Update of every enabled component of an active object, in creation order
//   6. routines waiting for frames or real-time seconds
//   7. the draw (the platform's renderer, or a counter when headless)
//   8. routines waiting for the end of the frame
//   9. objects destroyed during the frame go away
//  10. a screen opened during the frame replaces the current one
//
// The platform calls Frame() once per displayed frame from its one thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/app_services.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/draw_list.hpp"
#include "engine/gamepad.hpp"
#include "engine/input.hpp"
#include "engine/notice_queue.hpp"
#include "engine/scene.hpp"
#include "engine/service_locator.hpp"

namespace gb {

class Label;
class Selectable;

class Engine {
 public:
  using ScreenBuilder = std::function<void(Scene&)>;

  Engine(AppServices& services, const Clock& clock);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // Screens are opened by number; the builder fills a fresh scene.
  void RegisterScreen(int number, ScreenBuilder builder);
  bool HasScreen(int number) const { return screens_.count(number) != 0; }
  // Outside a frame the screen changes at once; during a frame it changes
  // at the end of that frame. Every object of the previous screen is
  // destroyed. Returns false for an unknown number (and logs an error).
  bool OpenScreen(int number);
  int screenNumber() const { return scene_ ? scene_->screenNumber() : -1; }
  Scene& scene() { return *scene_; }
  const Scene& scene() const { return *scene_; }
  bool hasScene() const { return scene_ != nullptr; }
  // How many screens have been opened so far: a new number means a new
  // screen, whose objects are all new.
  uint64_t screensOpened() const { return screensOpened_; }

  void Frame();

  AppServices& services() { return services_; }
  Input& input() { return input_; }
  Gamepad& gamepad() { return gamepad_; }
  Assets& assets() { return assets_; }
  AudioSystem& audio() { return audio_; }
  const Clock& clock() const { return clock_; }
  // Where outside services (the advertising network) post their notices.
  NoticeQueue& notices() { return notices_; }
  // Services installed for the game by type; they outlive every screen.
  ServiceLocator& locator() { return locator_; }

  // Frames begun since the engine was made (the current one included).
  uint64_t frameCount() const { return frame_; }
  // The clock's time latched at the start of the current frame.
  int64_t frameTimeMicros() const { return frameTime_; }
  // Seconds since the previous frame (0 on the first), capped at 0.1 s.
  float deltaTime() const { return delta_; }
  static constexpr double kFixedStep = 0.02;
  bool inFrame() const { return inFrame_; }

  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  // The widget pass: the platform-independent UI event system sets this.
  std::function<void(Engine&)> uiPass;
  // The draw: the platform's renderer. When unset the engine only builds the
  // draw list (headless), so what would be drawn can still be inspected.
  std::function<void(Engine&, const DrawList&)> onDraw;
  // Called just after a new screen is built (before its first frame).
  std::function<void(Engine&)> onScreenOpened;
  // Width of `text` in a label's font and size, in canvas units, as the
  // platform draws it; set by the widget pass (unset headless).
  std::function<float(const Label& label, const std::string& text)> measureText;
  const DrawList& lastDrawList() const { return drawList_; }
  uint64_t drawCount() const { return drawCount_; }
  // Skips building the draw list when nothing would look at it (tools).
  bool buildDrawList = true;
  // A widget to give the keyboard focus to at the next widget pass (an
  // input field starts editing), when it is then shown and interactable.
  // A screen change drops it.
  void RequestFocus(Selectable* widget) { focusRequest_ = widget; }
  Selectable* TakeFocusRequest() { return std::exchange(focusRequest_, nullptr); }

 private:
  void SwitchScreen(int number);

  AppServices& services_;
  const Clock& clock_;
  Input input_;
  Gamepad gamepad_;
  Assets assets_;
  AudioSystem audio_;
  NoticeQueue notices_;
  // After the queue: a service goes before the queue it posts to.
  ServiceLocator locator_;
  std::map<int, ScreenBuilder> screens_;
  std::unique_ptr<Scene> scene_;
  uint64_t screensOpened_ = 0;
  int pendingScreen_ = -1;
  uint64_t frame_ = 0;
  int64_t frameTime_ = 0;
  int64_t lastFrameTime_ = 0;
  float delta_ = 0;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  Vec2 screenSize_{1280, 720};
  DrawList drawList_;
  uint64_t drawCount_ = 0;
  Selectable* focusRequest_ = nullptr;
};

}  // namespace gb
