// Undo on a busy 24 x 24 board (150 objects, water, conveyors, animated
// walls, beacons): one snapshot and one step back, and what a full history
// of 50 snapshots holds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "movement/tank_controller.hpp"
#include "platform/headless/headless.hpp"
#include "screens/level_player_screen.hpp"
#include "screens/screens.hpp"

namespace {

struct UndoBoard {
  std::filesystem::path folder;
  std::unique_ptr<gb::HeadlessHost> host;
  gb::MapPlayer* board = nullptr;

  UndoBoard() {
    folder = std::filesystem::temp_directory_path() / "gridbeam-bench-undo";
    std::filesystem::create_directories(folder);
    gb::HeadlessHost::Options o;
    o.userDataFolder = o.packagedDataFolder = folder.string();
    host = std::make_unique<gb::HeadlessHost>(o);
    host->engine().services().log().SetMinimumLevel(gb::LogLevel::Warning);
    host->engine().buildDrawList = false;
    gb::MapData m;
    m.mapID = 1;
    m.sizeX = m.sizeY = 24;
    const std::size_t n = 24 * 24;
    m.grounds.assign(n, 0);
    m.walls.assign(n, 0);
    m.blocks.assign(n, 0);
    m.tanks.assign(n, 0);
    auto at = [](int x, int y) { return static_cast<std::size_t>(x + 24 * y); };
    for (int x = 0; x < 24; ++x) {
      m.grounds[at(x, 20)] = 1;
      m.grounds[at(x, 21)] = 1;
      m.grounds[at(x, 16)] = 18;
      m.walls[at(x, 23)] = 1;
      m.walls[at(x, 22)] = 9;
    }
    m.walls[at(23, 16)] = 1;
    int placed = 0;
    for (int y = 0; y < 15 && placed < 144; ++y)
      for (int x = 0; x < 24 && placed < 144; x += 2) {
        m.blocks[at(x, y)] = 1 + (placed % 3 == 0);
        ++placed;
      }
    for (int x = 1; x < 23; x += 4) m.tanks[at(x, 18)] = 8;  // beacons
    m.tanks[at(1, 17)] = 1;
    gb::SaveSystem::SaveMapData(host->services(), m);
    gb::Data::Reset();
    gb::Data::Instance().loadedCustomMapID = 1;
    gb::RegisterScreens(host->engine());
    host->engine().OpenScreen(gb::kLevelPlayerScreen);
    host->Step(10);
    board = host->scene().FindObjectOfType<gb::MapPlayer>();
  }
  ~UndoBoard() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_NewMoveAndUndo(benchmark::State& state) {
  UndoBoard b;
  for (auto _ : state) {
    b.board->NewMove(b.board->playerTank->gas, b.board->playerTank->energy);
    b.board->UndoMove(-1);
  }
  state.counters["objects"] = static_cast<double>(b.board->gameObject()->childCount());
}
BENCHMARK(BM_NewMoveAndUndo);

void BM_FullHistoryMemory(benchmark::State& state) {
  UndoBoard b;
  for (auto _ : state) {
    for (int i = 0; i < gb::MoveHistory::MAX_UNDOS; ++i) b.board->NewMove(0, 0);
    benchmark::DoNotOptimize(b.board->history.size());
  }
  state.counters["snapshots"] = b.board->history.size();
  state.counters["bytes"] = static_cast<double>(b.board->history.ApproximateBytes());
  state.counters["bytesPerSnapshot"] =
      static_cast<double>(b.board->history.ApproximateBytes()) / b.board->history.size();
}
BENCHMARK(BM_FullHistoryMemory)->Iterations(3);

}  // namespace
