// Decoding and encoding a busy 24 x 24 map file with turrets.

#include <benchmark/benchmark.h>

#include "busy_map.hpp"
#include "data/map_format.hpp"

namespace {

using gbbench::BusyMap;

// Both benchmarks make their input from BusyMap ahead of the loop, so a pass times one codec call
// and the destruction of its result.
void BM_DecodeMap24(benchmark::State& state) {
  const auto bytes = BusyMap().Encode();
  for (auto _ : state) {
    auto map = gb::MapFormat::Decode(bytes, nullptr);
    benchmark::DoNotOptimize(map);
  }
  // Passes times file size, from which the library reports bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeMap24);

void BM_EncodeMap24(benchmark::State& state) {
  const auto map = BusyMap();
  for (auto _ : state) {
    auto bytes = map.Encode();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeMap24);

}  // namespace
