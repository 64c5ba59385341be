#pragma once
// What every level scenario test stands on: a blank map to draw on, and the
// real level-player screen on a headless host in a user-data folder of its
// own, stepped and settled the way the replay tool does it.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "engine/scene.hpp"
#include "movement/tank_controller.hpp"
#include "movement/button_input.hpp"
#include "platform/headless/headless.hpp"
#include "rules/game_flow.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "session/replay.hpp"
#include "screens/screens.hpp"

namespace gb::testing {

// A w x h desert map with nothing on it (no player tank, no turrets).
inline MapData BlankMap(int w, int h) {
  MapData m;
  m.sizeX = w;
  m.sizeY = h;
  const auto n = static_cast<std::size_t>(w * h);
  m.grounds.assign(n, ground::kDesert);
  m.walls.assign(n, wall::kNone);
  m.blocks.assign(n, block::kNone);
  m.tanks.assign(n, tank::kNone);
  m.turretInfo1.clear();
  m.turretInfo2.clear();
  m.turretInfo3.clear();
  m.turretInfo4.clear();
  return m;
}

// A temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("gridbeam-level-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The level player on `map`, as custom map 1 or as campaign map `campaignId`.
// The screen is open but no frame has run yet.
class LevelHost {
 public:
  // `language`: the player's language, set before the screen is built.
  explicit LevelHost(MapData map, int campaignId = 0, HeadlessHost::Options options = {},
                     const std::string& language = "")
      : host_(std::make_unique<HeadlessHost>(WithFolder(options))) {
    map.campaignmap = campaignId > 0;
    map.mapID = campaignId > 0 ? campaignId : 1;
    SaveSystem::SaveMapData(host_->services(), map);
    Data::Reset();
    Data& data = Data::Instance();
    data.loadedCampaignMapID = campaignId;
    data.loadedCustomMapID = campaignId > 0 ? 0 : 1;
    data.loadedlanguage = language;
    RegisterScreens(host_->engine());
    host_->engine().OpenScreen(kLevelPlayerScreen);
  }
  ~LevelHost() { host_.reset(); }  // the screen goes before its folder
  LevelHost(const LevelHost&) = delete;
  LevelHost& operator=(const LevelHost&) = delete;

  HeadlessHost& host() { return *host_; }
  AppServices& services() { return host_->services(); }
  Log& log() { return host_->services().log(); }
  Scene& scene() { return host_->scene(); }
  MapPlayer& board() { return *scene().FindObjectOfType<MapPlayer>(); }
  LevelPanelWidgets& panel() { return *scene().FindObjectOfType<LevelPanelWidgets>(); }
  GameFlow& rules() { return *scene().FindObjectOfType<GameFlow>(); }
  MapData& map() { return *scene().FindObjectOfType<MapData>(); }
  ButtonInput& controls() { return *scene().FindObjectOfType<ButtonInput>(); }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host_->Step();
      settledRun_ = BoardSettledOnce(scene()) ? settledRun_ + 1 : 0;
    }
  }
  // As the replay: until the board has been settled for two frames running,
  // or the level has ended; false when that takes more than `maxFrames`.
  bool Settle(int maxFrames = kMaxSettleFrames) {
    for (int i = 0; settledRun_ < 2 && !LevelEnded(scene()); ++i) {
      if (i >= maxFrames) return false;
      Step();
    }
    return true;
  }
  // Hands the tank action 0-4 as its control buttons would and steps the
  // frame that follows (settled frames before it no longer count).
  void GiveAction(int action) {
    controls().InstantAction(action);
    settledRun_ = 0;
    Step();
  }
  // The replay's letters D U R L F as actions 0-4; false for any other.
  bool GiveLetter(char letter) {
    static const std::string kLetters = "DURLF";
    const auto i = kLetters.find(letter);
    if (i == std::string::npos) return false;
    GiveAction(static_cast<int>(i));
    return true;
  }
  void ForgetSettled() { settledRun_ = 0; }

 private:
  HeadlessHost::Options WithFolder(HeadlessHost::Options o) {
    o.userDataFolder = o.packagedDataFolder = o.projectDataFolder = folder_.path();
    return o;
  }
  ScratchFolder folder_;
  std::unique_ptr<HeadlessHost> host_;
  int settledRun_ = 0;
};

}  // namespace gb::testing
