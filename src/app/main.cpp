// The desktop game. Without options it opens screen 0 in a 1280 x 720
// window; the options below serve development and checks.

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads.hpp"
#include "ads/house_ads.hpp"
#include "ads/no_ads.hpp"
#include "ads/scripted_ads.hpp"
#include "art/art_pack.hpp"
#ifdef __EMSCRIPTEN__
#include "app/browser_probe.hpp"
#endif
#include "data/data.hpp"
#include "data/data_folders.hpp"
#include "data/preferences.hpp"
#include "data/save_system.hpp"
#include "data/screen_numbers.hpp"
#include "data/settings_data.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/version.hpp"
#include "i18n/language.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "screens/ads/house_ad_cards.hpp"
#include "screens/common/menu_texts.hpp"
#include "screens/dev/gallery_screen.hpp"
#include "screens/dev/widget_sampler.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/screens.hpp"
#include "session/map_install.hpp"
#include "session/replay.hpp"

namespace {

void PrintUsage(std::FILE* to, const std::string& dataFolder) {
  std::fprintf(to,
               "Usage: gridbeam [OPTION]...\n"
               "A grid puzzle game: steer a tank, fire a laser that bounces off mirrors.\n"
               "\n"
               "  --size WxH           window size in pixels (default 1280x720)\n"
               "  --screenshot FILE    write frame N (see --frames) as a PNG to FILE, then quit\n"
               "  --frames N           the frame to write with --screenshot (default 5); alone, quit\n"
               "                       after frame N without a screenshot (for measuring a run)\n"
               "  --map FILE           play the map FILE (.gsv or text form) on a temporary copy\n"
               "  --data FOLDER        read the packaged data (the campaign maps in FOLDER/CampaignMaps)\n"
               "                       from FOLDER instead of the installed game's\n"
               "  --campaign N         play campaign map N (as the level select would open it)\n"
               "  --actions LETTERS    with --map or --campaign: play these actions first, one each\n"
               "                       time the board settles (D U R L turn or step, F fire, Z undo, Y redo,\n"
               "                       P pause menu, . wait),\n"
               "                       as the replay tool does; for screenshots of a level mid-play\n"
               "  --edit FILE          open the map editor on the map FILE (.gsv or text form); Save writes\n"
               "                       the map back to FILE in the same form (a file that cannot be read\n"
               "                       opens as a fresh map and is only written when saved)\n"
               "  --edit-campaign N    with --dev, in a build tree: edit campaign map N; Save writes its\n"
               "                       text source campaign/MapN.txt and marks its stored line stale\n"
               "  --no-ads             no ads: leaving a level or the editor goes straight to the menu, and\n"
               "                       skipping a map ends on its error (the default with --dev)\n"
               "  --ads KIND           house: the game's own ad cards (the default); none: as --no-ads;\n"
               "                       silent: a network that never answers, to try how the game copes\n"
               "  --dev                run as the development host\n"
               "  --sampler            with --dev: open the widget sampler screen\n"
               "  --gallery            with --dev: open the art gallery (every tile, object and effect)\n"
               "  --first-frame-time   draw one frame, print the wall-clock time it was shown at\n"
               "                       (nanoseconds since 1970) and quit: for start-up timing\n"
               "  --renderer KIND      auto (the default: SDL's accelerated renderer, or its software\n"
               "                       renderer where OpenGL is drawn by the processor or there is\n"
               "                       no graphics device), accelerated or software\n"
               "  --verbose            print the log's information lines too (they always go to\n"
               "                       gridbeam.log in the per-user data folder)\n"
               "  --help               show this help and quit\n"
               "  --version            show the version and quit\n"
               "\n"
               "Keys: F11 fullscreen; Tab, Shift+Tab, arrows, Enter and Escape work the menus.\n"
               "Exit status: 0, 1 when a file named cannot be used or the window cannot open,\n"
               "2 on a usage error.\n"
               "\n"
               "The packaged data is read from %s.\n",
               dataFolder.c_str());
}

// WIDTHxHEIGHT, each 64 to 16384 (read with strtol, which, unlike sscanf,
// says when a number does not fit).
bool ParseSize(const char* s, int& w, int& h) {
  auto side = [](const char* from, char** end) {
    errno = 0;
    const long v = std::isdigit(static_cast<unsigned char>(*from)) ? std::strtol(from, end, 10) : -1;
    return errno || v < 64 || v > 16384 ? -1 : static_cast<int>(v);
  };
  char* end = nullptr;
  const int width = side(s, &end);
  if (width < 0 || (*end != 'x' && *end != 'X')) return false;
  const int height = side(end + 1, &end);
  if (height < 0 || *end) return false;
  w = width;
  h = height;
  return true;
}

bool ParseCount(const char* s, int& n) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!end || *end || v < 1 || v > 1000000) return false;
  n = static_cast<int>(v);
  return true;
}

// The advertising for this run, with the ad units the packaged data names.
void InstallAdvertising(gb::Engine& engine, const std::string& kind) {
  std::shared_ptr<gb::AdProvider> ads;
  if (kind == "house") {
    ads = std::make_shared<gb::HouseAds>(engine.notices(), std::make_shared<gb::HouseAdCards>(engine));
  } else if (kind == "silent") {
    auto silent = std::make_shared<gb::ScriptedAds>(engine.notices());
    silent->interstitialLoad = silent->rewardedLoad = gb::ScriptedAds::Answer::Never;
    ads = silent;
  } else {
    ads = std::make_shared<gb::NoAds>(engine.notices());
  }
  if (kind != "none") ads->units = gb::AdUnits::Load(engine.services());
  gb::InstallAds(engine, std::move(ads));
}

// Installed: PREFIX/share/gridbeam beside PREFIX/bin; else the build tree's.
std::string PackagedData(const char* argv0) {
  return gb::PackagedDataFolder(gb::RunningExecutable(argv0), GRIDBEAM_BUILD_DATA_DIR, GRIDBEAM_INSTALL_DATA_DIR);
}

// A command line the game does not understand: the help may say why.
int Fail(const std::string& message) {
  std::fprintf(stderr, "gridbeam: %s\nTry 'gridbeam --help'.\n", message.c_str());
  return 2;
}

// The stored sound, volume, language and button size, as the main menu's
// start applies them (the defaults when there is no settings file).
void ApplyPlayerSettings(gb::Engine& engine) {
  gb::SettingsData settings;
  if (auto file = gb::SaveSystem::LoadSettings(engine.services())) settings.CopyFrom(*file);
  gb::Data& data = gb::Data::Instance();
  data.soundon = settings.soundon;
  data.soundvolume = settings.soundvolume;
  if (!settings.loadedlanguage.empty()) data.loadedlanguage = settings.loadedlanguage;
  data.buttonsize = settings.buttonsize;
  engine.audio().mixer().SetFloat("GameVolume", settings.soundon ? settings.soundvolume : -80.f);
}

// Understood, but what it names cannot be used (a map that does not read, a
// folder that is not there): the message says it all.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "gridbeam: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  gb::SdlHost::Options o;
  bool sampler = false;
  bool gallery = false;
  bool framesGiven = false;
  bool firstFrameTime = false;
  std::string mapPath;
  std::string dataFolder;
  int campaignMap = 0;
  std::string actions;
  bool actionsGiven = false;
  std::string editFile;
  int editCampaign = 0;
  std::string adsKind;
  o.screenshotFrame = 5;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintUsage(stdout, PackagedData(argv[0]));
      return 0;
    } else if (a == "--version") {
      std::printf("gridbeam %s\n", gb::kVersionText);
      return 0;
    } else if (a == "--map") {
      const char* v = value("--map");
      if (!v || !*v) return Fail("--map wants a map file");
      mapPath = v;
    } else if (a == "--data") {
      const char* v = value("--data");
      if (!v || !*v) return Fail("--data wants a folder");
      dataFolder = v;
    } else if (a == "--campaign") {
      const char* v = value("--campaign");
      if (!v || !ParseCount(v, campaignMap)) return Fail("--campaign wants a map number, such as 1");
    } else if (a == "--actions") {
      const char* v = value("--actions");
      if (!v) return Fail("--actions wants a string of action letters");
      std::string why;
      if (!gb::ValidActions(v, &why)) return Fail("--actions: " + why);
      actions = v;
      actionsGiven = true;
    } else if (a == "--edit") {
      const char* v = value("--edit");
      if (!v || !*v) return Fail("--edit wants a map file");
      editFile = v;
    } else if (a == "--edit-campaign") {
      const char* v = value("--edit-campaign");
      if (!v || !ParseCount(v, editCampaign)) return Fail("--edit-campaign wants a campaign map number, such as 5");
    } else if (a == "--no-ads") {
      if (!adsKind.empty() && adsKind != "none") return Fail("--no-ads and --ads " + adsKind + " disagree; choose one");
      adsKind = "none";
    } else if (a == "--ads") {
      const char* v = value("--ads");
      if (!v || (std::strcmp(v, "house") != 0 && std::strcmp(v, "none") != 0 && std::strcmp(v, "silent") != 0))
        return Fail("--ads wants house, none or silent");
      if (!adsKind.empty() && adsKind != v) return Fail("--ads " + std::string(v) + " and --ads " + adsKind + " disagree; choose one");
      adsKind = v;
    } else if (a == "--first-frame-time") {
      firstFrameTime = true;
    } else if (a == "--dev") {
      o.developmentHost = true;
    } else if (a == "--renderer") {
      const char* v = value("--renderer");
      const std::string kind = v ? v : "";
      if (kind == "auto") o.renderer = gb::SdlHost::Renderer::Auto;
      else if (kind == "accelerated") o.renderer = gb::SdlHost::Renderer::Accelerated;
      else if (kind == "software") o.renderer = gb::SdlHost::Renderer::Software;
      else return Fail("--renderer wants auto, accelerated or software");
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
  if (actionsGiven && mapPath.empty() && !campaignMap) return Fail("--actions goes with --map or --campaign");
  if (!mapPath.empty() && campaignMap) return Fail("--map and --campaign open different maps; choose one");
  const int opens = !mapPath.empty() + (campaignMap > 0) + !editFile.empty() + (editCampaign > 0) + sampler + gallery;
  if ((!editFile.empty() || editCampaign) && opens > 1)
    return Fail("--edit and --edit-campaign open the editor on one map; leave out the other screens' options");
  if (editCampaign && !o.developmentHost) return Fail("--edit-campaign needs --dev");
  if (editCampaign && !dataFolder.empty()) return Fail("--edit-campaign edits the build tree's campaign; leave out --data");

  // A map that cannot be played is told before a window opens.
  std::optional<std::vector<uint8_t>> mapBytes;
  if (!mapPath.empty()) {
    std::string why;
    mapBytes = gb::ReadMapFile(gb::NativeFileSystem(), mapPath, &why);
    if (!mapBytes) return Refuse(why);
  }

  o.packagedDataFolder = PackagedData(argv[0]);
  if (!dataFolder.empty()) {
    if (!gb::NativeFileSystem().IsDirectory(dataFolder)) return Refuse("--data: no folder " + dataFolder);
    o.packagedDataFolder = dataFolder;
  }
  // The development host's own folder is the packaged one: in a build tree a
  // build-output folder, so that what it writes stays out of the source tree.
  o.projectDataFolder = o.packagedDataFolder;
  // A run without a screenshot that ends after a number of frames measures
  // the game: the same run as a screenshot's, without the picture's cost.
  if (framesGiven && o.screenshotPath.empty()) o.quitFrame = o.screenshotFrame;
  // Screenshot and measuring runs are checks: they stay silent.
  o.audio = o.screenshotPath.empty() && o.quitFrame == 0;

  // Campaign maps are authored in the source tree, which only a game run
  // from its build tree knows of.
  const std::string campaignSources = GRIDBEAM_CAMPAIGN_SOURCE_DIR;
  if (editCampaign && (o.packagedDataFolder != GRIDBEAM_BUILD_DATA_DIR ||
                       !gb::NativeFileSystem().IsDirectory(campaignSources)))
    return Fail("--edit-campaign works only in a build tree beside the game's sources; this game has no campaign "
                "sources to write (it reads " + o.packagedDataFolder + ")");

  gb::SdlHost host(o);
  if (!host.ok()) return 1;
  InstallAdvertising(host.engine(), adsKind.empty() ? (o.developmentHost ? "none" : "house") : adsKind);
  // A map played on its own: leaving it ends the game instead of opening the menu.
  if (!mapPath.empty()) host.engine().RegisterScreen(0, gb::BuildQuitScreen);
  gb::RegisterScreens(host.engine());
  // The board art as the build drew it, read when the first board needs it;
  // without the file that board draws it.
  gb::art::KeepBoardArtPackFrom(host.engine().services().files(), o.packagedDataFolder, host.engine().assets());
  // The menu's icons as the build drew them (without the file, the menu draws them).
  gb::art::LoadMenuIconPack(host.engine().services().files(), o.packagedDataFolder, host.engine().assets());
  // The level player and the editor are made for a wide screen: a phone held
  // upright is asked to turn (the menus fit either way).
  host.engine().onScreenOpened = [&host, previous = host.engine().onScreenOpened](gb::Engine& e) {
    if (previous) previous(e);
    const bool wide = e.screenNumber() == gb::kLevelPlayerScreen || e.screenNumber() == gb::kMapEditorScreen;
    const int lang = gb::Language::TextIndexOf(gb::Data::Instance().loadedlanguage);
    host.SetUprightNotice(wide ? gb::MenuTexts().Find("TURN_PHONE")->at(static_cast<std::size_t>(lang)) : "");
  };
  int first = 0;
  if (sampler) {
    host.engine().RegisterScreen(gb::kWidgetSamplerScreen, gb::BuildWidgetSampler);
    first = gb::kWidgetSamplerScreen;
  }
  // --map: the level player on a copy of the file, in a user-data folder of
  // its own, so that a win never touches the player's maps or progress. The
  // folder goes with the game's file system when the game ends.
  gb::AppServices& services = host.engine().services();
  // A level or the editor opened straight from here sounds and reads as the
  // player set it on the menu (whose start applies the settings otherwise).
  if (!mapPath.empty() || campaignMap || !editFile.empty()) ApplyPlayerSettings(host.engine());
  if (!mapPath.empty()) {
    std::string why;
    const std::string scratch = services.files().MakeTemporaryFolder("gridbeam-map", &why);
    if (scratch.empty()) return Refuse("cannot make a temporary folder for the map: " + why);
    // The player's preferences come along (music, the colour-blind marks).
    const auto preferences = services.files().ReadAll(gb::Preferences::Path(services));
    services.userDataFolder = services.projectDataFolder = scratch;
    if (preferences) services.files().WriteAtomic(gb::Preferences::Path(services), *preferences);
    if (!gb::InstallMap(*mapBytes, services, 1, &why)) return Refuse(why);
    gb::Data::Instance().loadedCampaignMapID = 0;
    gb::Data::Instance().loadedCustomMapID = 1;
    gb::Data::Instance().playedFile = mapPath;
    first = gb::kLevelPlayerScreen;
  }
  if (campaignMap) {
    gb::Data::Instance().loadedCampaignMapID = campaignMap;
    gb::Data::Instance().loadedCustomMapID = 0;
    first = gb::kLevelPlayerScreen;
  }
  if (!editFile.empty()) {
    // The editor on a map file. Like --map, in a user-data folder of its
    // own holding the map as custom map 1, for test plays, and copies of
    // the player's settings and progress (the language, the tiles the
    // player's stars open); only FILE is ever written outside it.
    std::string why;
    if (gb::StartEditingMapFile(services, editFile, &why).empty()) return Refuse(why);
    host.engine().RegisterScreen(0, gb::BuildQuitScreen);
    first = gb::kMapEditorScreen;
  }
  if (editCampaign) {
    gb::Data& data = gb::Data::Instance();
    data.editor.campaignMap = editCampaign;
    data.editor.campaignSources = campaignSources;
    if (auto settings = gb::SaveSystem::LoadSettings(services); settings && settings->loadedlanguage)
      data.loadedlanguage = *settings->loadedlanguage;
    first = gb::kMapEditorScreen;
  }
  if (gallery) {
    host.engine().RegisterScreen(gb::kGalleryScreen, gb::BuildGallery);
    first = gb::kGalleryScreen;
  }
#ifdef __EMSCRIPTEN__
  gb::InstallBrowserProbe(host);
#endif
  if (!host.engine().OpenScreen(first)) return 1;
  if (!actions.empty())
    host.engine().scene().CreateObject("Actions")->AddComponent<gb::ActionPlayer>()->actions = actions;
  if (firstFrameTime) {
    host.RunFrame();
    const auto shown = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(shown).count()));
    return 0;
  }
  return host.Run();
}
