// A busy 24 x 24 board: 150 objects, water, conveyors and animated walls.

#include <benchmark/benchmark.h>

#include "bench_level.hpp"

#include <filesystem>
#include <memory>

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "platform/headless/headless.hpp"
#include "rules/game_flow.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/screens.hpp"

namespace {

using gbbench::At;

// The busy board: a river, a conveyor belt into a wall, walls (some
// blinking), 150 blocks and a chain of ten to push.
void FillBusyBoard(gb::MapData& m) {
  for (int x = 0; x < 24; ++x) {
    m.grounds[At(x, 20)] = 1;   // a river
    m.grounds[At(x, 21)] = 1;
    m.grounds[At(x, 16)] = 18;  // a conveyor belt into a wall
    m.walls[At(x, 23)] = 1;     // metal walls, some of them blinking
    m.walls[At(x, 22)] = 9;
  }
  m.walls[At(23, 16)] = 1;
  int placed = 0;
  for (int y = 0; y < 15 && placed < 140; ++y)
    for (int x = 0; x < 24 && placed < 140; x += 2) {
      if (y == 12) continue;
      m.blocks[At(x, y)] = 1 + (placed % 3 == 0);
      ++placed;
    }
  for (int x = 2; x < 12; ++x) m.blocks[At(x, 12)] = 1;  // the chain to push
  m.tanks[At(1, 13)] = 1;
}

struct BusyBoard : gbbench::BenchLevel {
  BusyBoard() : BenchLevel("board", FillBusyBoard) {}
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
