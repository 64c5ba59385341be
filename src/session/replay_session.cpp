/*
 * Runs one engine on a clock that moves only as frames are stepped, so game time does not follow
 * real time. Install must succeed before Open builds the board, and only then can frames be
 * stepped. Step counts the settled frames in a row, Settle waits for that count to reach two, and
 * giving an action sets it back to zero. The map to open is named in the shared Data instance,
 * which Open resets.
 */
#include "session/replay_session.hpp"

#include <algorithm>
#include <memory>

#include "art/board_pictures.hpp"
#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "data/screen_numbers.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "rules/game_flow.hpp"
#include "session/level_board.hpp"
#include "session/map_install.hpp"
#include "session/replay.hpp"

namespace gb {

namespace {
// A sixtieth of a second: 1,000,000 / 60 = 16,666.7, rounded up.
constexpr int64_t kFrameMicros = 16667;
constexpr int kCustomMapNumber = 1;

// Nothing ever acts on a board without the player's tank: it would never
// settle, so it is not played.
bool RefuseWithoutPlayerTank(const std::vector<int>& tanks, std::string* why) {
  // True means the map may be played; one player tank among the codes is enough.
  if (std::any_of(tanks.begin(), tanks.end(), tank::IsPlayer)) return true;
  if (why) *why = "map has no player tank";
  return false;
}
}  // namespace

ReplaySession::ReplaySession() {
  // Nothing the session writes outlives it: its files stay in memory.
  services_.SetFileSystem(std::make_unique<MemoryFileSystem>());
  folder_ = services_.files().MakeTemporaryFolder("gridbeam-replay");
  services_.platform = Platform::Headless;
  services_.userDataFolder = folder_;
  services_.packagedDataFolder = folder_;
  // A fixed seed starts each session on the same random sequence, so the same letters can replay
  // alike.
  services_.random().Seed(1);
  services_.log().SetMinimumLevel(LogLevel::Warning);
  clock_.Set(1'000'000);
  engine_ = std::make_unique<Engine>(services_, clock_);
  engine_->buildDrawList = false;
}

ReplaySession::~ReplaySession() {
  // The engine was built on the services, so it goes before their files are removed.
  engine_.reset();
  if (!folder_.empty()) services_.files().RemoveAll(folder_);
}

bool ReplaySession::Install(const std::string& mapPath, std::string* why) {
  if (folder_.empty()) {
    if (why) *why = "cannot make a temporary folder";
    return false;
  }
  // The map file itself lies on the disk.
  if (!InstallMapFile(NativeFileSystem(), mapPath, services_, kCustomMapNumber, why)) return false;
  // Messages logged during the install would otherwise turn up in the replay's log.
  services_.log().Clear();
  MapData installed;
  installed.LoadMap(services_, kCustomMapNumber, false);
  return RefuseWithoutPlayerTank(installed.tanks, why);
}

bool ReplaySession::Install(const MapData& map, std::string* why) {
  if (folder_.empty()) {
    if (why) *why = "cannot make a temporary folder";
    return false;
  }
  if (!RefuseWithoutPlayerTank(map.tanks, why)) return false;
  // The caller's map stays untouched; the copy takes the number and kind that Open asks for.
  MapData copy = map;
  copy.mapID = kCustomMapNumber;
  copy.campaignmap = false;
  if (!SaveSystem::SaveMapData(services_, copy)) {
    if (why) *why = "cannot write the map";
    return false;
  }
  return true;
}

void ReplaySession::Open() {
  Data::Reset();
  Data& data = Data::Instance();
  data.loadedCampaignMapID = 0;
  data.loadedCustomMapID = kCustomMapNumber;
  // The board without its widgets; leaving the level leaves it for a screen
  // with nothing on it.
  if (!engine_->HasScreen(kMainMenuScreen)) engine_->RegisterScreen(kMainMenuScreen, [](Scene&) {});
  engine_->RegisterScreen(kLevelPlayerScreen, [](Scene& s) { BuildBoardOnlyScreen(s, PictureSet::Plain); });
  engine_->OpenScreen(kLevelPlayerScreen);
  // The frames the board before settled for say nothing of this one.
  settledRun_ = 0;
}

Scene& ReplaySession::scene() { return engine_->scene(); }

void ReplaySession::Step() {
  engine_->Frame();
  clock_.Advance(kFrameMicros);
  ++frames_;
  // The frame may have opened another screen, so the pointers are refreshed before the settled
  // test uses them.
  FindBoard();
  settledRun_ = BoardSettledOnce(board_, rules_) ? settledRun_ + 1 : 0;
}

void ReplaySession::FindBoard() {
  // The pointers are reused only while the count of opened screens is unchanged; if one is null,
  // the lookup is repeated on the next call.
  if (boardScreen_ == engine_->screensOpened() && board_ && rules_ && controls_) return;
  board_ = engine_->scene().FindObjectOfType<MapPlayer>();
  rules_ = engine_->scene().FindObjectOfType<GameFlow>();
  controls_ = engine_->scene().FindObjectOfType<ButtonInput>();
  boardScreen_ = engine_->screensOpened();
}

const TankController* ReplaySession::DrivenTank() {
  FindBoard();
  return controls_ ? controls_->playerTank : nullptr;
}

bool ReplaySession::Ended() {
  FindBoard();
  return LevelEnded(board_);
}

bool ReplaySession::Settle(int maxFrames) {
  // A board already settled returns without a step. From a count of 0 a still board needs two
  // steps, so with maxFrames at 1 it steps once and returns false.
  for (int waited = 0; settledRun_ < 2 && !Ended(); ++waited) {
    if (waited >= maxFrames) return false;
    Step();
  }
  return true;
}

bool ReplaySession::TurnAtOnce(int direction) {
  FindBoard();
  TankController* tank = controls_ ? controls_->playerTank : nullptr;
  if (settledRun_ < 2 || Ended() || !tank || !tank->AcceptsActions() || direction < 0 || direction > 3 ||
      direction == tank->facing())
    return false;
  // The settled count stays as it was, so a Settle right after the turn returns without stepping.
  tank->Turn(direction);
  return true;
}

void ReplaySession::GiveAction(int action) {
  FindBoard();
  if (controls_) controls_->InstantAction(action);
  // Cleared before the step, so that this frame is the first that can count: the run is then 0 or
  // 1, and Settle has to step again unless the level has ended.
  ActionGiven();
  Step();
}

}  // namespace gb
