#pragma once
// What the application asks of its host: which platform it runs on, whether
// it runs as the development host, its folders, version text, quitting, the
// screen sleep time-out, the log, random numbers and file access.

#include <functional>
#include <memory>
#include <string>

#include "engine/file_system.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"

namespace gb {

enum class Platform { Desktop, Headless, Browser, Android };

const char* PlatformName(Platform p);

class AppServices {
 public:
  AppServices();

  Platform platform = Platform::Headless;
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
