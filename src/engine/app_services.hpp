#pragma once
// What the application asks of its host: what the device offers (keys, a
// pointer, touch, which pictures to draw), whether it runs as the
// development host, its folders, version text, quitting, the screen sleep
// time-out, the log, random numbers and file access. The game asks what the
// device offers, never which platform it runs on, so every build runs the
// same game code.

#include <functional>
#include <memory>
#include <string>

#include "engine/file_system.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"

namespace gb {

enum class Platform { Desktop, Headless, Browser, Android };

const char* PlatformName(Platform p);

// Which pictures the board is drawn with: the art library's, or plain
// stand-ins that cost next to nothing to make where nobody looks at them.
enum class PictureSet { Plain, Full };

struct DeviceCapabilities {
  bool keyboard = false;  // keys to play and work the menus with
  bool pointer = false;   // a mouse or the like
  bool touch = false;     // a touch screen
  PictureSet pictures = PictureSet::Plain;
};

class AppServices {
 public:
  AppServices();

  // For messages and reports only; the game reads `device`.
  Platform platform = Platform::Headless;
  DeviceCapabilities device;
  // Running as the development host: the project data folder is writable and
  // development-only messages are logged.
  bool isDevelopmentHost = false;
  // The platform's writable per-user folder of the application.
  std::string userDataFolder;
  // Read-only data shipped with the application (campaign maps).
  std::string packagedDataFolder;
  // The game's own data folder in the source tree (development host only).
  std::string projectDataFolder;
  std::string versionText;
  // Screen sleep time-out in seconds; a negative value means "never sleep".
  int screenSleepTimeout = -1;

  Log& log() { return log_; }
  const Log& log() const { return log_; }
  Random& random() { return random_; }
  FileSystem& files() { return *files_; }
  void SetFileSystem(std::unique_ptr<FileSystem> fs) { files_ = std::move(fs); }

  // Runs `then` once the files written so far are kept for good: at once
  // where a finished write is kept (the desktop), else when the platform's
  // storage says so (a browser's sync, at most 2 s later). What waits is the
  // screen's to show, so a screen change drops it.
  void WhenStored(std::function<void()> then) {
    if (storedWaits) storedWaits(std::move(then));
    else then();
  }
  // Set by a platform whose writes are kept only some time after they return.
  std::function<void(std::function<void()>)> storedWaits;

  // Ends the application after the current frame.
  void Quit() { quitRequested_ = true; if (onQuit) onQuit(); }
  bool quitRequested() const { return quitRequested_; }
  std::function<void()> onQuit;

 private:
  Log log_;
  Random random_;
  std::unique_ptr<FileSystem> files_;
  bool quitRequested_ = false;
};

}  // namespace gb
