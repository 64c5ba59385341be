// Undo on a busy 24 x 24 board (150 objects, water, conveyors, animated
// walls, beacons): one snapshot and one step back, and what a full history
// of 50 snapshots holds.

#include <benchmark/benchmark.h>

#include "bench_level.hpp"

#include <filesystem>
#include <memory>

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "movement/tank_controller.hpp"
#include "platform/headless/headless.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/screens.hpp"

namespace {

using gbbench::At;

// A busy board with beacons, so snapshots carry beacon states too.
void FillUndoBoard(gb::MapData& m) {
  for (int x = 0; x < 24; ++x) {
    m.grounds[At(x, 20)] = 1;
    m.grounds[At(x, 21)] = 1;
    m.grounds[At(x, 16)] = 18;
    m.walls[At(x, 23)] = 1;
    m.walls[At(x, 22)] = 9;
  }
  m.walls[At(23, 16)] = 1;
  int placed = 0;
  for (int y = 0; y < 15 && placed < 144; ++y)
    for (int x = 0; x < 24 && placed < 144; x += 2) {
      m.blocks[At(x, y)] = 1 + (placed % 3 == 0);
      ++placed;
    }
  for (int x = 1; x < 23; x += 4) m.tanks[At(x, 18)] = 8;  // beacons
  m.tanks[At(1, 17)] = 1;
}

struct UndoBoard : gbbench::BenchLevel {
  UndoBoard() : BenchLevel("undo", FillUndoBoard) {}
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
    benchmark::DoNotOptimize(b.board->undo.history.size());
  }
  state.counters["snapshots"] = b.board->undo.history.size();
  state.counters["bytes"] = static_cast<double>(b.board->undo.history.ApproximateBytes());
  state.counters["bytesPerSnapshot"] =
      static_cast<double>(b.board->undo.history.ApproximateBytes()) / b.board->undo.history.size();
}
BENCHMARK(BM_FullHistoryMemory)->Iterations(3);

}  // namespace
