// Start-up cost of the board art: drawing every tile and sprite and
// synthesising every sound.

#include <benchmark/benchmark.h>

#include "art/art_pack.hpp"
#include "art/board_art.hpp"

namespace {

// Each pass fills a newly constructed gb::Assets, so no pass finds what an earlier one stored;
// making and destroying that object is part of the time. Three benchmarks time one builder each, a
// fourth times BuildBoardArt as a single call, and the last times unpacking a pack made from that
// call's result.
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

namespace {

// What a start costs instead when the build packaged the art.
void BM_UnpackBoardArt(benchmark::State& state) {
  // Building and packing run once, ahead of the loop, and stay out of the time; `built` serves
  // only to make the pack.
  gb::Assets built;
  const gb::art::BoardArt art = gb::art::BuildBoardArt(built);
  const std::vector<uint8_t> pack = gb::art::PackBoardArt(built, art);
  for (auto _ : state) {
    gb::Assets assets;
    benchmark::DoNotOptimize(gb::art::UnpackBoardArt(pack, assets));
  }
  state.counters["pack_bytes"] = static_cast<double>(pack.size());
}
BENCHMARK(BM_UnpackBoardArt)->Unit(benchmark::kMillisecond);

}  // namespace
