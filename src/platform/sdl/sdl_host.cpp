#include "platform/sdl/sdl_host.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/sdl/browser_storage.hpp"
#else
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/ui/canvas.hpp"
#include "engine/version.hpp"
#include "platform/sdl/renderer_choice.hpp"

namespace gb {

namespace {

// Narrower or wider windows than this get bars, so the screens keep a shape
// their layouts were made for.
constexpr float kMinAspect = 4.0f / 3.0f;
constexpr float kMaxAspect = 2.4f;
constexpr int kOutputRate = 44100;
// Audio kept queued ahead of the speakers, in frames of the output.
constexpr Uint32 kAudioAhead = 2048;

Key KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (k - SDLK_KP_1));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_KP_0: return Key::Num0;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::Unknown;
  }
}

}  // namespace

SdlHost::SdlHost(const Options& o) : options_(o) {
#ifdef __EMSCRIPTEN__
  services_.platform = Platform::Browser;
#else
  services_.platform = Platform::Desktop;
#endif
  // A window on a desktop: keys, a mouse, the real pictures; touch as the
  // system reports it once video is up.
  services_.device.keyboard = true;
  services_.device.pointer = true;
  services_.device.pictures = PictureSet::Full;
  services_.isDevelopmentHost = o.developmentHost;
  services_.packagedDataFolder = o.packagedDataFolder;
  services_.projectDataFolder = o.developmentHost ? o.projectDataFolder : std::string();
  services_.versionText = kVersionText;
  // The per-user folder first (SDL allows it before it starts): the log
  // file lives there, and every line from here on goes into it.
  if (char* pref = SDL_GetPrefPath("Gridbeam", "gridbeam")) {
    services_.userDataFolder = pref;
    if (!services_.userDataFolder.empty() && services_.userDataFolder.back() == '/') services_.userDataFolder.pop_back();
    SDL_free(pref);
#ifdef __EMSCRIPTEN__
    // The browser's console holds the log; the folder holds what is kept.
    services_.SetFileSystem(std::make_unique<BrowserFileSystem>(services_.userDataFolder));
    services_.storedWaits = [this](std::function<void()> then) {
      storedWaits_->Add(std::move(then), engine_->screensOpened(), clock_.NowMicros());
    };
#else
    OpenLogFile();
#endif
  }
  services_.log().SetSink([this](const LogEntry& e) { WriteLog(e); });
  if (services_.userDataFolder.empty()) services_.log().Warning(std::string("No per-user data folder: ") + SDL_GetError());
  engine_ = std::make_unique<Engine>(services_, clock_);
  events_.Install(*engine_);
  engine_->onDraw = [this](Engine&, const DrawList& list) { Draw(list); };

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    services_.log().Error(std::string("SDL could not start: ") + SDL_GetError());
    return;
  }
  services_.device.touch = SDL_GetNumTouchDevices() > 0;
  // Game controllers are optional: without the subsystem the game plays on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    services_.log().Warning(std::string("No game controllers: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
  // A browser's touch screen shows itself only with the first touch.
  services_.device.touch = services_.device.touch ||
                           EM_ASM_INT({ return ('ontouchstart' in window) || navigator.maxTouchPoints > 0 ? 1 : 0; });
#endif

  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, o.width),
                             std::max(64, o.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    services_.log().Error(std::string("The window could not be opened: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  // No waiting for the display: Run keeps its own 60 Hz (two clocks pacing
  // one loop would drop it to 30 whenever they drift apart).
  const ChosenRenderer chosen = CreateRenderer(window_, o.renderer);
  renderer_ = chosen.renderer;
  const std::string& rasteriser = chosen.rasteriser;
  const bool probe = chosen.probed;
  if (!renderer_) {
    services_.log().Error(std::string("No renderer: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "?";
  services_.log().Info("Renderer: " + rendererName_ +
                       (rasteriser.empty() || rendererName_ == "software" ? "" : " (" + rasteriser + ")") +
                       (o.renderer == Renderer::Auto && !probe ? " (no graphics device to try OpenGL on)" : ""));

  text_ = std::make_unique<TextRenderer>(services_.log(), services_.packagedDataFolder);
  draw_ = std::make_unique<SdlRenderer>(renderer_, engine_->assets(), *text_);
  events_.measureText = [this](const Label& l, const std::string& s, float size) {
    const Canvas* c = CanvasOf(l.gameObject());
    float scale = c ? c->ScaleFactor(engine_->screenSize()) : 1.0f;
    int px = std::max(4, static_cast<int>(size * scale + 0.5f));
    return text_->Measure(s, px, l.bold) / scale;
  };
  SDL_StopTextInput();
  if (o.audio) OpenAudio();
  UpdateViewport();
  ok_ = true;
}

SdlHost::~SdlHost() {
  // Screens go before the textures and fonts they are drawn with.
  engine_.reset();
  draw_.reset();
  text_.reset();
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  gamepads_.CloseAll();
  SDL_Quit();
  services_.log().SetSink(nullptr);
  if (logFile_) std::fclose(logFile_);
}

void SdlHost::OpenLogFile() {
  const std::string path = services_.userDataFolder + "/gridbeam.log";
  FileSystem& files = services_.files();
  if (files.Exists(path)) files.Rename(path, services_.userDataFolder + "/gridbeam-previous.log");
  logFile_ = std::fopen(path.c_str(), "w");
}

void SdlHost::WriteLog(const LogEntry& e) {
  if (logFile_) {
    std::fprintf(logFile_, "%s: %s\n", LogLevelName(e.level), e.text.c_str());
    // Line by line, so that the file tells what happened up to a crash.
    std::fflush(logFile_);
  }
  if (e.level != LogLevel::Information || options_.verbose)
    std::fprintf(stderr, "gridbeam: %s: %s\n", LogLevelName(e.level), e.text.c_str());
}

namespace {

// The sound libraries below SDL write their own lines to the console when
// there is no sound card (a dozen of them); we say it once, in the log.
// Standard error points elsewhere while this object lives.
class QuietStandardError {
 public:
  explicit QuietStandardError(bool quiet) {
#if defined(__unix__) || defined(__APPLE__)
    if (!quiet) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    if (saved_ < 0 || sink < 0 || dup2(sink, STDERR_FILENO) < 0) {
      if (saved_ >= 0) close(saved_);
      saved_ = -1;
    }
    if (sink >= 0) close(sink);
#else
    (void)quiet;
#endif
  }
  ~QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
#endif
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

void SdlHost::OpenAudio() {
  std::string failure;
  {
    QuietStandardError quiet(!options_.verbose);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) failure = SDL_GetError();
  }
  if (!failure.empty()) {
    services_.log().Warning("No sound: " + failure);
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  // Queued audio: the frame loop mixes ahead, no audio thread of ours.
  {
    QuietStandardError quiet(!options_.verbose);
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (!audio_) {
    services_.log().Warning(std::string("No sound: ") + SDL_GetError());
    return;
  }
  mixer_ = std::make_unique<SoundMixer>(kOutputRate);
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlHost::UpdateViewport() {
  SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
  int w = std::max(1, outputW_), h = std::max(1, outputH_);
  float aspect = static_cast<float>(w) / static_cast<float>(h);
  SDL_Rect v{0, 0, w, h};
  if (aspect < kMinAspect) {
    v.h = static_cast<int>(static_cast<float>(w) / kMinAspect);
    v.y = (h - v.h) / 2;
  } else if (aspect > kMaxAspect) {
    v.w = static_cast<int>(static_cast<float>(h) * kMaxAspect);
    v.x = (w - v.w) / 2;
  }
  viewport_ = v;
  if (draw_) draw_->ForgetShown();
  engine_->SetScreenSize({static_cast<float>(v.w), static_cast<float>(v.h)});
}

Vec2 SdlHost::WindowToScreen(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  float sx = static_cast<float>(outputW_) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(outputH_) / static_cast<float>(std::max(1, wh));
  return {x * sx - static_cast<float>(viewport_.x), y * sy - static_cast<float>(viewport_.y)};
}

void SdlHost::SetUprightNotice(const std::string& text) {
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module['setUprightNotice']) Module['setUprightNotice'](UTF8ToString($0)); }, text.c_str());
#else
  (void)text;
#endif
}

Vec2 SdlHost::ScreenToWindow(Vec2 p) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  float sx = static_cast<float>(outputW_) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(outputH_) / static_cast<float>(std::max(1, wh));
  return {(p.x + static_cast<float>(viewport_.x)) / sx, (p.y + static_cast<float>(viewport_.y)) / sy};
}

void SdlHost::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateViewport();
}

void SdlHost::PumpEvents() {
  Input& in = engine_->input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (gamepads_.Handle(e, engine_->gamepad())) continue;
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          UpdateViewport();
        // The window's pixels may be gone: the next frame is drawn whole.
        if (e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_ENTER &&
            e.window.event != SDL_WINDOWEVENT_LEAVE && e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
            e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
          draw_->ForgetShown();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        draw_->ForgetShown();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key k = KeyFromSdl(e.key.keysym.sym);
        bool down = e.type == SDL_KEYDOWN;
        if (down && !e.key.repeat && k == Key::F11) ToggleFullscreen();
        // The clipboard is read when it is about to be pasted.
        bool paste = (k == Key::V && (e.key.keysym.mod & KMOD_CTRL)) ||
                     (k == Key::Insert && (e.key.keysym.mod & KMOD_SHIFT));
        if (down && paste && SDL_HasClipboardText()) {
          char* t = SDL_GetClipboardText();
          in.clipboard = t ? t : "";
          SDL_free(t);
        }
        if (k == Key::Unknown) break;
        if (down && e.key.repeat) in.FeedKeyRepeat(k);
        else in.FeedKey(k, down);
        break;
      }
      case SDL_TEXTINPUT:
        in.FeedText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          in.FeedPointerMove(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          in.FeedPointerMove(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          in.FeedPointerButton(e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          float y = e.wheel.preciseY;
          if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
          in.FeedWheel(y);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        Touch t;
        t.id = static_cast<int64_t>(e.tfinger.fingerId);
        t.position = WindowToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        t.phase = e.type == SDL_FINGERDOWN ? Touch::Phase::Began
                  : e.type == SDL_FINGERUP ? Touch::Phase::Ended
                                           : Touch::Phase::Moved;
        // The first finger down also drives the pointer.
        if (e.type == SDL_FINGERDOWN && !primaryDown_) {
          primaryDown_ = true;
          primaryFinger_ = e.tfinger.fingerId;
        }
        t.primary = primaryDown_ && e.tfinger.fingerId == primaryFinger_;
        if (t.primary) {
          in.FeedPointerMove(t.position);
          if (e.type != SDL_FINGERMOTION) in.FeedPointerButton(e.type == SDL_FINGERDOWN);
          if (e.type == SDL_FINGERUP) primaryDown_ = false;
        }
        in.FeedTouch(t);
        break;
      }
      default:
        break;
    }
  }
}

void SdlHost::Draw(const DrawList& list) {
  const int64_t now = clock_.NowMicros();
  const SdlRenderer::Redraw plan = draw_->Plan(list, now);
  present_ = plan != SdlRenderer::Redraw::None;
  if (!present_) {
    // The window still shows this very picture; the game has stepped all the same.
    if (screenshotRequested() && !screenshotDone_ &&
        engine_->frameCount() >= static_cast<uint64_t>(std::max(1, options_.screenshotFrame)))
      SaveScreenshot();
    return;
  }
  if (plan == SdlRenderer::Redraw::Whole) {
    // The bars beside a screen of another shape.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderSetViewport(renderer_, &viewport_);
  draw_->Draw(list, now);
  if (screenshotRequested() && !screenshotDone_ &&
      engine_->frameCount() >= static_cast<uint64_t>(std::max(1, options_.screenshotFrame)))
    SaveScreenshot();
}

void SdlHost::SaveScreenshot() {
  screenshotDone_ = true;
  SDL_RenderSetViewport(renderer_, nullptr);
  // Read in the byte order the PNG writer takes, so it needs no converted copy.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    services_.log().Error(std::string("Screenshot failed: ") + SDL_GetError());
    return;
  }
#ifdef __EMSCRIPTEN__
  // The browser's own screenshots serve there; there is no PNG writer.
  const bool saved = false;
  SDL_SetError("no PNG writer in the browser");
#else
  const bool saved = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
                     IMG_SavePNG(s, options_.screenshotPath.c_str()) == 0;
#endif
  if (!saved) {
    services_.log().Error("Screenshot " + options_.screenshotPath + " failed: " + SDL_GetError());
  } else {
    screenshotOk_ = true;
    services_.log().Info("Screenshot of frame " + std::to_string(engine_->frameCount()) + " written to " +
                         options_.screenshotPath + ".");
  }
  SDL_FreeSurface(s);
  SDL_RenderSetViewport(renderer_, &viewport_);
}

void SdlHost::PumpAudio() {
  AudioSystem& a = engine_->audio();
  std::vector<AudioPlay> plays = a.TakePlays();
  std::vector<uint64_t> stops = a.TakeStops();
  if (!mixer_) return;
  for (uint64_t s : stops) mixer_->Stop(s);
  for (const AudioPlay& p : plays) mixer_->Play(p);
  Uint32 queued = SDL_GetQueuedAudioSize(audio_) / (2 * sizeof(float));
  if (queued >= kAudioAhead) return;
  int frames = static_cast<int>(kAudioAhead - queued);
  std::vector<float> buffer(static_cast<std::size_t>(frames) * 2, 0.0f);
  mixer_->SetMusicGain(a.mixer().musicGain());
  mixer_->Mix(engine_->assets(), a.mixer().gameGain(), buffer.data(), frames);
  SDL_QueueAudio(audio_, buffer.data(), static_cast<Uint32>(buffer.size() * sizeof(float)));
}

bool SdlHost::RunFrame() {
  if (!ok_) return false;
#ifdef __EMSCRIPTEN__
  storedWaits_->Poll(engine_->screensOpened(), clock_.NowMicros());
#endif
  PumpEvents();
  if (quit_) return false;
  Input& in = engine_->input();
  std::string clipboard = in.clipboard;
  present_ = true;
  if (engine_->hasScene()) {
    engine_->Frame();
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    draw_->ForgetShown();
  }
  if (in.clipboard != clipboard) SDL_SetClipboardText(in.clipboard.c_str());
  bool wants = events_.wantsTextInput();
  if (wants != textInput_) {
    textInput_ = wants;
    if (wants) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  if (wants) {
    Rect c = events_.caretScreenRect();
    SDL_Rect r{static_cast<int>(c.x) + viewport_.x, static_cast<int>(c.y) + viewport_.y, static_cast<int>(c.w),
               static_cast<int>(c.h)};
    SDL_SetTextInputRect(&r);
  }
  PumpAudio();
  if (present_) SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    EM_ASM({ if (Module['onFirstFrame']) Module['onFirstFrame'](UTF8ToString($0)); }, rendererName_.c_str());
  }
#endif
  if (services_.quitRequested()) return false;
  if (screenshotRequested() && screenshotDone_) return false;
  if (options_.quitFrame > 0 && engine_->frameCount() >= static_cast<uint64_t>(options_.quitFrame)) return false;
  return true;
}

#ifdef __EMSCRIPTEN__
namespace {
// The browser's animation callback runs one frame of the game; after the
// last, what is still being stored is waited for (2 s at most) and the page
// says the game has ended.
void BrowserFrame(void* host) {
  auto* h = static_cast<SdlHost*>(host);
  if (h->ending()) {
    if (!h->StillStoring()) {
      emscripten_cancel_main_loop();
      EM_ASM({ if (Module['onGameEnded']) Module['onGameEnded'](); });
    }
    return;
  }
  if (!h->RunFrame()) h->BeginEnding();
}
}  // namespace

bool SdlHost::StillStoring() {
  storedWaits_->Poll(engine_->screensOpened(), clock_.NowMicros());
  return !storedWaits_->empty();
}

void SdlHost::BeginEnding() {
  ending_ = true;
  // Leaving waits for the last writes as a screen change would.
  services_.WhenStored([] {});
}
#endif

int SdlHost::Run() {
  if (!ok_) return 1;
#ifdef __EMSCRIPTEN__
  // Never returns: the browser calls the frame from here on.
  emscripten_set_main_loop_arg(BrowserFrame, this, 0, 1);
  return 0;
#endif
  // The rules count frames, so the game steps 60 times a second whatever the
  // display's refresh rate (waiting for the display alone would run it
  // faster on a 120 Hz screen), sleeping between frames. A late frame is
  // never skipped: the next one follows at once and the pace starts again
  // from there instead of rushing to catch up.
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / 60;
  Uint64 next = SDL_GetPerformanceCounter();
  while (RunFrame()) {
    next += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < next) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
    else next = now;
  }
  if (screenshotRequested()) return screenshotWritten() ? 0 : 1;
  return 0;
}

}  // namespace gb
