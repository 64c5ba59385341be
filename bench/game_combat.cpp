// Lasers and sight checks on 24 x 24 boards: a frame in which the player's
// beam crosses the board through 20 mirrors, and a sight check of 30 shooters.

#include <benchmark/benchmark.h>

#include "bench_level.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "engine/scene.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "platform/headless/headless.hpp"
#include "rules/game_flow.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/screens.hpp"

namespace {

struct Board : gbbench::BenchLevel {
  explicit Board(const std::function<void(gb::MapData&)>& fill) : BenchLevel("combat", fill) {}
};

using gbbench::At;

// The beam runs right along row 0, then climbs the board in five laps of
// four mirrors each, and leaves it at the right edge of row 20.
void MirrorSerpent(gb::MapData& m) {
  m.tanks[At(0, 0)] = gb::tank::kPlayer;
  for (int k = 0; k < 5; ++k) {
    m.walls[At(23, 4 * k)] = gb::wall::kMetalMirror2;     // right -> up
    m.walls[At(23, 4 * k + 2)] = gb::wall::kMetalMirror1;  // up -> left
    m.walls[At(1, 4 * k + 2)] = gb::wall::kMetalMirror3;   // left -> up
    m.walls[At(1, 4 * k + 4)] = gb::wall::kMetalMirror0;   // up -> right
  }
}

// `again`: the board has shown and hidden a beam before the measured shot,
// as on every shot but a level's first, so its beam picture is shown again.
void FrameWithLaserThroughTwentyMirrors(benchmark::State& state, bool again) {
  Board board(MirrorSerpent);
  auto* controls = board.scene().FindObjectOfType<gb::ButtonInput>();
  controls->InstantAction(gb::dir::kRight);  // turn to face the first run
  board.host->Step(10);
  if (again) {
    controls->InstantAction(gb::dir::kFire);
    board.host->Step(120);  // the beam shows, fades and hides
  }
  std::optional<gb::SceneSnapshot> rest = board.scene().Save();
  if (!rest) {
    state.SkipWithError("the board is not at rest");
    return;
  }
  std::size_t segments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.scene().Restore(*rest);
    controls = board.scene().FindObjectOfType<gb::ButtonInput>();
    controls->InstantAction(gb::dir::kFire);
    state.ResumeTiming();
    board.host->engine().Frame();
    state.PauseTiming();
    segments = board.scene().FindObjectOfType<gb::GameFlow>()->ShownSegments().size();
    state.ResumeTiming();
  }
  state.counters["segments"] = static_cast<double>(segments);
}

void BM_FrameWithLaserThroughTwentyMirrors(benchmark::State& state) { FrameWithLaserThroughTwentyMirrors(state, false); }
BENCHMARK(BM_FrameWithLaserThroughTwentyMirrors)->Unit(benchmark::kMicrosecond);

void BM_FrameWithLaserThroughTwentyMirrorsAgain(benchmark::State& state) { FrameWithLaserThroughTwentyMirrors(state, true); }
BENCHMARK(BM_FrameWithLaserThroughTwentyMirrorsAgain)->Unit(benchmark::kMicrosecond);

// Thirty enemy tanks in two rows; the player sits in a corner none of them sees.
void ThirtyShooters(gb::MapData& m) {
  m.tanks[At(0, 23)] = gb::tank::kPlayer;
  for (int x = 1; x <= 15; ++x) {
    m.tanks[At(x, 5)] = gb::tank::kEnemyTank;
    m.tanks[At(x, 15)] = gb::tank::kEnemyTank;
  }
}

void BM_CheckTanksThirtyShooters(benchmark::State& state) {
  Board board(ThirtyShooters);
  auto* rules = board.scene().FindObjectOfType<gb::GameFlow>();
  for (auto _ : state) {
    rules->queuedTankCheck = true;
    rules->CheckTanks();
  }
  state.counters["shooters"] = static_cast<double>(rules->enemyTanks.size());
}
BENCHMARK(BM_CheckTanksThirtyShooters)->Unit(benchmark::kMicrosecond);

}  // namespace
