// Decoding and encoding a busy 24 x 24 map file with turrets.

#include <benchmark/benchmark.h>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"

namespace {

gb::MapFormat BusyMap() {
  gb::MapData m;
  m.SetDefault(1);
  m.sizeX = m.sizeY = 24;
  const int cells = 24 * 24;
  m.grounds.assign(cells, 0);
  m.walls.assign(cells, 0);
  m.blocks.assign(cells, 0);
  m.tanks.assign(cells, 0);
  for (int k = 0; k < cells; ++k) {
    m.grounds[k] = k % (gb::ground::kLast + 1);
    m.walls[k] = k % 3 == 0 ? k % (gb::wall::kLast + 1) : 0;
    m.blocks[k] = k % 7 == 0 ? 1 + k % 20 : 0;
  }
  m.tanks[0] = gb::tank::kPlayer;
  for (int k = 30; k < cells; k += 45) {
    m.tanks[k] = gb::tank::kEnemyTurret;
    m.turretInfo1.push_back(gb::module::kCannon);
    m.turretInfo2.push_back(gb::module::kArmor);
    m.turretInfo3.push_back(gb::module::kNone);
    m.turretInfo4.push_back(gb::module::kCannon);
  }
  m.MAP_NAME = {"Long way round", "O caminho mais longo"};
  m.MAP_HINT = {"The mirrors turn", "Os espelhos giram"};
  return gb::MapFormat(m);
}

void BM_DecodeMap24(benchmark::State& state) {
  const auto bytes = BusyMap().Encode();
  for (auto _ : state) {
    auto map = gb::MapFormat::Decode(bytes, nullptr);
    benchmark::DoNotOptimize(map);
  }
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
