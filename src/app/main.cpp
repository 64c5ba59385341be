// The desktop game. Without options it opens screen 0 in a 1280 x 720
// window; the options below serve development and checks.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/data.hpp"
#include "data/save_system.hpp"
#include "engine/version.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "screens/dev/gallery_screen.hpp"
#include "screens/dev/widget_sampler.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/screens.hpp"
#include "session/map_install.hpp"
#include "session/replay.hpp"

namespace {

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: gridbeam [OPTION]...\n"
               "A grid puzzle game: steer a tank, fire a laser that bounces off mirrors.\n"
               "\n"
               "  --size WxH           window size in pixels (default 1280x720)\n"
               "  --screenshot FILE    write frame N (see --frames) as a PNG to FILE, then quit\n"
               "  --frames N           the frame to write with --screenshot (default 5)\n"
               "  --map FILE           play the map FILE (.gsv or text form) on a temporary copy\n"
               "  --actions LETTERS    with --map: play these actions first, one each time the board\n"
               "                       settles (D U R L turn or step, F fire, Z undo, Y redo,\n"
               "                       P pause menu, . wait),\n"
               "                       as the replay tool does; for screenshots of a level mid-play\n"
               "  --dev                run as the development host\n"
               "  --sampler            with --dev: open the widget sampler screen\n"
               "  --gallery            with --dev: open the art gallery (every tile, object and effect)\n"
               "  --verbose            print the log's information lines too (they always go to\n"
               "                       gridbeam.log in the per-user data folder)\n"
               "  --help               show this help and quit\n"
               "  --version            show the version and quit\n"
               "\n"
               "Keys: F11 fullscreen; Tab, Shift+Tab, arrows, Enter and Escape work the menus.\n");
}

bool ParseSize(const char* s, int& w, int& h) {
  char x = 0;
  char rest = 0;
  if (std::sscanf(s, "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

bool ParseCount(const char* s, int& n) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!end || *end || v < 1 || v > 1000000) return false;
  n = static_cast<int>(v);
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "gridbeam: %s\nTry 'gridbeam --help'.\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gb::SdlHost::Options o;
  bool sampler = false;
  bool gallery = false;
  bool framesGiven = false;
  std::string mapPath;
  std::string actions;
  bool actionsGiven = false;
  o.screenshotFrame = 5;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintUsage(stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("gridbeam %s\n", gb::kVersionText);
      return 0;
    } else if (a == "--map") {
      const char* v = value("--map");
      if (!v || !*v) return Fail("--map wants a map file");
      mapPath = v;
    } else if (a == "--actions") {
      const char* v = value("--actions");
      if (!v) return Fail("--actions wants a string of action letters");
      std::string why;
      if (!gb::ValidActions(v, &why)) return Fail("--actions: " + why);
      actions = v;
      actionsGiven = true;
    } else if (a == "--dev") {
      o.developmentHost = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--sampler") {
      sampler = true;
    } else if (a == "--gallery") {
      gallery = true;
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v || !ParseSize(v, o.width, o.height)) return Fail("--size wants WIDTHxHEIGHT, such as 1280x720");
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v || !*v) return Fail("--screenshot wants a file name");
      o.screenshotPath = v;
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v || !ParseCount(v, o.screenshotFrame)) return Fail("--frames wants a positive number");
      framesGiven = true;
    } else {
      return Fail("unknown option '" + a + "'");
    }
  }
  if (sampler && !o.developmentHost) return Fail("--sampler needs --dev");
  if (gallery && !o.developmentHost) return Fail("--gallery needs --dev");
  if (sampler && gallery) return Fail("--sampler and --gallery open different screens; choose one");
  if (framesGiven && o.screenshotPath.empty()) return Fail("--frames goes with --screenshot");
  if (actionsGiven && mapPath.empty()) return Fail("--actions goes with --map");

  o.packagedDataFolder = gb::NativeFileSystem().IsDirectory(GRIDBEAM_INSTALL_DATA_DIR) ? GRIDBEAM_INSTALL_DATA_DIR
                                                                                       : GRIDBEAM_SOURCE_DATA_DIR;
  o.projectDataFolder = GRIDBEAM_SOURCE_DATA_DIR;
  // A screenshot run is a check: it stays silent.
  o.audio = o.screenshotPath.empty();

  gb::SdlHost host(o);
  if (!host.ok()) return 1;
  gb::RegisterScreens(host.engine());
  int first = 0;
  if (sampler) {
    host.engine().RegisterScreen(gb::kWidgetSamplerScreen, gb::BuildWidgetSampler);
    first = gb::kWidgetSamplerScreen;
  }
  // --map: the level player on a copy of the file, in a user-data folder of
  // its own, so that a win never touches the player's maps or progress.
  gb::AppServices& services = host.engine().services();
  std::string scratch;
  if (!mapPath.empty()) {
    scratch = services.files().MakeTemporaryFolder("gridbeam-map");
    if (scratch.empty()) return Fail("cannot make a temporary folder for the map");
    services.userDataFolder = services.projectDataFolder = scratch;
    std::string why;
    if (!gb::InstallMapFile(services.files(), mapPath, services, 1, &why)) {
      services.files().RemoveAll(scratch);
      return Fail(why);
    }
    gb::Data::Instance().loadedCampaignMapID = 0;
    gb::Data::Instance().loadedCustomMapID = 1;
    first = gb::kLevelPlayerScreen;
  }
  if (gallery) {
    host.engine().RegisterScreen(gb::kGalleryScreen, gb::BuildGallery);
    first = gb::kGalleryScreen;
  }
  if (!host.engine().OpenScreen(first)) return 1;
  if (!actions.empty())
    host.engine().scene().CreateObject("Actions")->AddComponent<gb::ActionPlayer>()->actions = actions;
  int status = host.Run();
  if (!scratch.empty()) services.files().RemoveAll(scratch);
  return status;
}
