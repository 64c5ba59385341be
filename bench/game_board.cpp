// A busy 24 x 24 board: 150 objects, water, conveyors and animated walls.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "platform/headless/headless.hpp"
#include "rules/game_flow.hpp"
#include "screens/level_player_screen.hpp"
#include "screens/screens.hpp"

namespace {

struct BusyBoard {
  std::filesystem::path folder;
  std::unique_ptr<gb::HeadlessHost> host;

  BusyBoard() {
    folder = std::filesystem::temp_directory_path() / "gridbeam-bench-board";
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
      m.grounds[at(x, 20)] = 1;   // a river
      m.grounds[at(x, 21)] = 1;
      m.grounds[at(x, 16)] = 18;  // a conveyor belt into a wall
      m.walls[at(x, 23)] = 1;     // metal walls, some of them blinking
      m.walls[at(x, 22)] = 9;
    }
    m.walls[at(23, 16)] = 1;
    int placed = 0;
    for (int y = 0; y < 15 && placed < 140; ++y)
      for (int x = 0; x < 24 && placed < 140; x += 2) {
        if (y == 12) continue;
        m.blocks[at(x, y)] = 1 + (placed % 3 == 0);
        ++placed;
      }
    for (int x = 2; x < 12; ++x) m.blocks[at(x, 12)] = 1;  // the chain to push
    m.tanks[at(1, 13)] = 1;
    gb::SaveSystem::SaveMapData(host->services(), m);
    gb::Data::Reset();
    gb::Data::Instance().loadedCustomMapID = 1;
    gb::RegisterScreens(host->engine());
    host->engine().OpenScreen(gb::kLevelPlayerScreen);
    host->Step(10);
  }
  ~BusyBoard() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_IdleFrame(benchmark::State& state) {
  BusyBoard board;
  for (auto _ : state) board.host->Step();
  state.counters["objects"] = static_cast<double>(board.host->scene().FindObjectOfType<gb::MapPlayer>()->gameObject()->childCount());
}
BENCHMARK(BM_IdleFrame);

void BM_PushTenBlockChain(benchmark::State& state) {
  BusyBoard board;
  gb::GameFlow* rules = board.host->scene().FindObjectOfType<gb::GameFlow>();
  bool right = true;
  bool ok = true;
  for (auto _ : state) {
    // Back and forth: 2..11 -> 3..12 -> 2..11.
    ok &= right ? rules->PushBlock({1, 12}, {1, 0}) : rules->PushBlock({13, 12}, {-1, 0});
    rules->occupiedCells.clear();
    right = !right;
  }
  if (!ok) state.SkipWithError("a push was refused");
}
BENCHMARK(BM_PushTenBlockChain);

}  // namespace
