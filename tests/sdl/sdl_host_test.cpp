// The desktop host's console: the log's information lines go to the log
// file in the per-user folder, and to standard error only when asked for;
// warnings and errors reach both. No sound is one line.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "../data/temp_folder.hpp"
#include "platform/sdl/sdl_host.hpp"

namespace gb {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Standard error into a file while it lives.
class CapturedStandardError {
 public:
  explicit CapturedStandardError(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int f = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(f, STDERR_FILENO);
    close(f);
  }
  ~CapturedStandardError() { Stop(); }
  std::string Stop() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
    return ReadText(path_);
  }

 private:
  std::string path_;
  int saved_ = -1;
};

// A window nobody sees, and the per-user folder inside `home`.
void UseDummyDevices(const std::string& home) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
}

TEST(SdlHost, InformationGoesToTheLogFileAndTheConsoleOnlyWhenVerbose) {
  testing::TempFolder home;
  UseDummyDevices(home.str());
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    std::string console;
    std::string folder;
    {
      CapturedStandardError err(home / "stderr.txt");
      SdlHost::Options o;
      o.width = 320;
      o.height = 240;
      o.verbose = verbose;
      SdlHost host(o);
      ASSERT_TRUE(host.ok());
      folder = host.services().userDataFolder;
      host.services().log().Info("Process check delayed.");
      host.services().log().Warning("A warning.");
      console = err.Stop();
    }
    const std::string file = ReadText(folder + "/gridbeam.log");
    EXPECT_NE(file.find("information: Process check delayed."), std::string::npos) << file;
    EXPECT_NE(file.find("warning: A warning."), std::string::npos) << file;
    EXPECT_NE(console.find("gridbeam: warning: A warning."), std::string::npos) << console;
    EXPECT_EQ(console.find("Process check delayed.") != std::string::npos, verbose) << console;
    // The sound system that is not there: one line, in both places.
    auto lines = [](const std::string& text, const std::string& part) {
      int n = 0;
      for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(lines(file, "No sound"), 1) << file;
    EXPECT_EQ(lines(console, "No sound"), 1) << console;
    EXPECT_EQ(lines(console, "information:") > 0, verbose) << console;
  }
  // Each start begins a new log and keeps the one before.
  EXPECT_NE(ReadText(home / "Gridbeam/gridbeam/gridbeam-previous.log").find("A warning."), std::string::npos);
}

}  // namespace
}  // namespace gb
