// Start-up cost of the board art: drawing every tile and sprite and
// synthesising every sound.

#include <benchmark/benchmark.h>

#include "art/board_art.hpp"

namespace {

void BM_BuildBoardTiles(benchmark::State& state) {
  for (auto _ : state) {
    gb::Assets assets;
    benchmark::DoNotOptimize(gb::art::BuildBoardTiles(assets));
  }
}
BENCHMARK(BM_BuildBoardTiles)->Unit(benchmark::kMillisecond);

void BM_BuildObjectSprites(benchmark::State& state) {
  for (auto _ : state) {
    gb::Assets assets;
    benchmark::DoNotOptimize(gb::art::BuildObjectSprites(assets));
  }
}
BENCHMARK(BM_BuildObjectSprites)->Unit(benchmark::kMillisecond);

void BM_BuildSounds(benchmark::State& state) {
  for (auto _ : state) {
    gb::Assets assets;
    benchmark::DoNotOptimize(gb::art::BuildSounds(assets));
  }
}
BENCHMARK(BM_BuildSounds)->Unit(benchmark::kMillisecond);

void BM_BuildBoardArt(benchmark::State& state) {
  for (auto _ : state) {
    gb::Assets assets;
    benchmark::DoNotOptimize(gb::art::BuildBoardArt(assets));
  }
}
BENCHMARK(BM_BuildBoardArt)->Unit(benchmark::kMillisecond);

}  // namespace
