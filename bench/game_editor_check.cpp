// The editor's check, frame by frame: what its first frame costs (the
// search's session set up on the map) and how long each later frame's slice
// of kSliceSeconds really takes, on an open 24 x 24 map with eight crates
// and an enemy walled in (no win: the search runs to its state limit);
// the last slice (the search's end) and a Cancel are given apart: both
// free every stored state at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "data/map_data.hpp"
#include "data/map_rows.hpp"
#include "screens/editor/map_check.hpp"
#include "solver/solver.hpp"

namespace {

gb::MapData Crates() {
  std::vector<std::string> walls(24, std::string(24, '.')), blocks = walls, tanks = walls;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx || dy) walls[static_cast<std::size_t>(2 + dy)][static_cast<std::size_t>(21 + dx)] = '1';
  tanks[2][21] = '2';
  tanks[23][0] = '1';
  for (auto [x, y] : {std::pair{5, 5}, {8, 3}, {3, 9}, {12, 12}, {15, 6}, {6, 16}, {10, 19}, {18, 10}})
    blocks[static_cast<std::size_t>(23 - y)][static_cast<std::size_t>(x)] = '1';
  return gb::MapFromRows({.walls = walls, .blocks = blocks, .tanks = tanks});
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_EditorCheckFirstFrame(benchmark::State& state) {
  const gb::MapData map = Crates();
  for (auto _ : state) {
    gb::SolverSearch search(map, {.maxStates = gb::MapCheck::kMaxStates, .seconds = gb::MapCheck::kMaxSeconds});
    benchmark::DoNotOptimize(search.done());
  }
}

void BM_EditorCheckSlices(benchmark::State& state) {
  const gb::MapData map = Crates();
  double longest = 0, last = 0, total = 0;
  int slices = 0;
  uint64_t states = 0;
  for (auto _ : state) {
    gb::SolverSearch search(map, {.maxStates = static_cast<std::size_t>(state.range(0)), .seconds = 60});
    for (bool done = false; !done;) {
      const auto t0 = std::chrono::steady_clock::now();
      done = search.Step(gb::MapCheck::kSliceSeconds);
      const double ms = Ms(std::chrono::steady_clock::now() - t0);
      if (done) last = ms;
      else longest = std::max(longest, ms);
      total += ms;
      ++slices;
    }
    states = search.result().states;
  }
  state.counters["slices"] = slices;
  state.counters["mean slice ms"] = slices ? total / slices : 0;
  state.counters["longest slice ms"] = longest;
  state.counters["last slice ms"] = last;
  state.counters["states"] = static_cast<double>(states);
}

// Cancel once the search holds range(0) states: the press's frame.
void BM_EditorCheckCancel(benchmark::State& state) {
  const gb::MapData map = Crates();
  double ms = 0;
  for (auto _ : state) {
    gb::SolverSearch search(map, {.maxStates = gb::MapCheck::kMaxStates, .seconds = 600});
    while (search.statesStored() < static_cast<std::size_t>(state.range(0)) && !search.Step(gb::MapCheck::kSliceSeconds)) {
    }
    const auto t0 = std::chrono::steady_clock::now();
    search.Cancel();
    ms = Ms(std::chrono::steady_clock::now() - t0);
  }
  state.counters["cancel ms"] = ms;
}

}  // namespace

BENCHMARK(BM_EditorCheckCancel)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditorCheckFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorCheckSlices)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
