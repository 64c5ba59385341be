#pragma once
// The desktop platform: one SDL window (resizable, F11 for fullscreen), the
// renderer, text, audio and input, around one Engine. The platform owns the
// main loop; every pass through it is one RunFrame call, which a browser
// build can hand to its animation callback instead.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app_services.hpp"
#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/ui/event_system.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/sdl_gamepads.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sound_mixer.hpp"
#include "platform/sdl/text_renderer.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser_storage.hpp"
#endif

namespace gb {

class SdlHost {
 public:
  using Renderer = RendererKind;
  struct Options {
    int width = 1280;
    int height = 720;
    bool developmentHost = false;
    std::string title = "Gridbeam";
    std::string packagedDataFolder;
    std::string projectDataFolder;
    // When set, frame `screenshotFrame` is written there as a PNG and the
    // program ends.
    std::string screenshotPath;
    int screenshotFrame = 1;
    // When above 0, the program ends after this frame (no screenshot).
    int quitFrame = 0;
    bool audio = true;
    // Information lines of the log reach the console too, not only the
    // log file; so do the sound system's own complaints.
    bool verbose = false;
    Renderer renderer = Renderer::Auto;
  };

  explicit SdlHost(const Options& options);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // False when the window or renderer could not be made (the reason is logged).
  bool ok() const { return ok_; }
  Engine& engine() { return *engine_; }
  AppServices& services() { return services_; }
  EventSystem& events() { return events_; }

  // Handles the pending events, runs Engine::Frame once, plays audio and
  // shows the frame. False once the program should end.
  bool RunFrame();
  // RunFrame until it says stop, 60 frames a second whatever the display's
  // rate, sleeping in between. Returns the process exit code.
  int Run();

  void ToggleFullscreen();
  // A point of the game's screen in window coordinates (the page's CSS
  // pixels in a browser).
  Vec2 ScreenToWindow(Vec2 p) const;
  // The notice shown instead of the screen while a phone is held upright
  // (empty: the screen fits upright too). Only a browser page can be turned.
  void SetUprightNotice(const std::string& text);
  // Whether the requested screenshot was written (and where it failed, logged).
  bool screenshotWritten() const { return screenshotDone_ && screenshotOk_; }
  bool screenshotRequested() const { return !options_.screenshotPath.empty(); }
  const char* rendererName() const { return rendererName_.c_str(); }

#ifdef __EMSCRIPTEN__
  // The browser's end of the game: after the last frame, the writes still
  // on their way are waited for.
  bool ending() const { return ending_; }
  void BeginEnding();
  bool StillStoring();
#endif

 private:
  void PumpEvents();
  void UpdateViewport();
  Vec2 WindowToScreen(float x, float y) const;
  void Draw(const DrawList& list);
  void PumpAudio();
  void SaveScreenshot();
  void OpenAudio();
  // The log file in the per-user folder (the last run's is kept beside it).
  void OpenLogFile();
  void WriteLog(const LogEntry& e);

  Options options_;
  AppServices services_;
  SteadyClock clock_;
  std::unique_ptr<Engine> engine_;
  EventSystem events_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<SdlRenderer> draw_;
  SDL_AudioDeviceID audio_ = 0;
  std::unique_ptr<SoundMixer> mixer_;
  SdlGamepads gamepads_;
  std::string rendererName_;
  bool ok_ = false;
  bool quit_ = false;
  bool fullscreen_ = false;
  bool textInput_ = false;
  // Whether this frame drew anything to show (a frame the same as the one
  // on the screen is not drawn or shown again).
  bool present_ = true;
  bool screenshotDone_ = false;
  bool screenshotOk_ = false;
  SDL_Rect viewport_{0, 0, 0, 0};
  int outputW_ = 0, outputH_ = 0;
  SDL_FingerID primaryFinger_ = -1;
  bool primaryDown_ = false;
  std::FILE* logFile_ = nullptr;
#ifdef __EMSCRIPTEN__
  std::unique_ptr<StoredWaits> storedWaits_ = std::make_unique<StoredWaits>();
  bool firstFrameShown_ = false;
  bool ending_ = false;
#endif
};

}  // namespace gb
