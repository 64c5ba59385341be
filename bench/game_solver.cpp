// The solver's search: settled states expanded per second and the memory a
// stored state costs, on a 10 x 10 map with three enemy tanks, mirrors and
// crates, and on an open 24 x 24 map.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

#include <string>
#include <vector>

#include "data/map_data.hpp"
#include "data/map_rows.hpp"
#include "engine/scene.hpp"
#include "session/replay_session.hpp"
#include "solver/fixed_parts.hpp"
#include "solver/solver.hpp"

namespace {

gb::MapData Build(const std::vector<std::string>& walls, const std::vector<std::string>& blocks,
                  const std::vector<std::string>& tanks) {
  return gb::MapFromRows({.walls = walls, .blocks = blocks, .tanks = tanks});
}

// Walls 1 metal, 5 to 8 mirrors; blocks 1 crate, 2 heavy crate; tanks 1 the
// player, 2 enemy tanks.
gb::MapData TenByTen() {
  return Build({"........87", ".11...1...", "......1...", "5...6.....", "........1.",
                ".1....1...", ".1..7.....", "........1.", "...1......", ".........."},
               {"..........", "..........", "..1.......", ".......2..", ".....1....",
                "..........", "..1.......", ".....1....", "..........", ".........."},
               {".2........", "..........", ".........2", "..........", "..........",
                "........2.", "..........", "..........", "..........", "..1......."});
}

gb::MapData TwentyFour() {
  std::vector<std::string> walls(24, std::string(24, '.')), blocks = walls, tanks = walls;
  for (int i = 3; i < 21; i += 4) {
    walls[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = '1';
    walls[static_cast<std::size_t>(i)][static_cast<std::size_t>(23 - i)] = '5' + static_cast<char>(i % 4);
    blocks[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(i)] = '1';
  }
  walls[0][23] = '8';
  tanks[0][0] = '2';
  tanks[12][20] = '2';
  tanks[23][2] = '1';
  return Build(walls, blocks, tanks);
}

// The process's peak resident set so far, in bytes (what GNU time reports
// as its maximum resident set size).
double PeakResident() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) * 1024;
}

void Search(benchmark::State& state, const gb::MapData& map) {
  gb::SolverResult r;
  // The peak the search itself adds: the first search of the run is the
  // largest thing this program holds, so the growth of the peak over it is
  // what its stored states take (as GNU time sees it, less the program).
  double grown = 0;
  for (auto _ : state) {
    const double before = PeakResident();
    r = gb::Solve(map, {.maxStates = static_cast<std::size_t>(state.range(0)), .seconds = 120});
    grown = std::max(grown, PeakResident() - before);
    benchmark::DoNotOptimize(r.states);
  }
  state.counters["states"] = static_cast<double>(r.states);
  state.counters["states/s"] = r.seconds > 0 ? static_cast<double>(r.states) / r.seconds : 0;
  state.counters["actions/s"] = r.seconds > 0 ? static_cast<double>(r.simulated) / r.seconds : 0;
  state.counters["stored"] = static_cast<double>(r.stored);
  state.counters["bytes/stored"] = r.stored ? static_cast<double>(r.peakStoredBytes) / static_cast<double>(r.stored) : 0;
  state.counters["peak RSS grown/stored"] = r.stored ? grown / static_cast<double>(r.stored) : 0;
}

// What one saved screen really takes on the heap: a state waiting in the
// queue holds one. Argument 0: the whole screen; 1: the solver's save (the
// fixed parts kept out); 2: the solver's save after one move from a
// restored screen, sharing what the move left as it was.
void SnapshotHeap(benchmark::State& state, const gb::MapData& map) {
  gb::ReplaySession session;
  session.Install(map, nullptr);
  session.Open();
  session.Settle();
  if (state.range(0)) gb::KeepFixedPartsOutOfSnapshots(session.scene());
  gb::SceneSnapshot before;
  if (state.range(0) == 2) {
    session.scene().SaveInto(before);
    session.scene().Restore(before);
    session.GiveAction(1);  // up
    session.Settle();
  }
  double bytes = 0, shared = 0;
  for (auto _ : state) {
    const std::size_t heap = mallinfo2().uordblks;
    gb::SceneSnapshot s;
    session.scene().SaveInto(s, nullptr, state.range(0) == 2 ? &before : nullptr);
    bytes = static_cast<double>(mallinfo2().uordblks - heap);
    shared = static_cast<double>(s.sharedRecords()) / static_cast<double>(s.objectCount());
    benchmark::DoNotOptimize(s);
  }
  state.counters["heap bytes"] = bytes;
  state.counters["records shared"] = shared;
}

void BM_SolveTenByTen(benchmark::State& s) { Search(s, TenByTen()); }
void BM_SolveTwentyFour(benchmark::State& s) { Search(s, TwentyFour()); }
void BM_SnapshotTenByTen(benchmark::State& s) { SnapshotHeap(s, TenByTen()); }
void BM_SnapshotTwentyFour(benchmark::State& s) { SnapshotHeap(s, TwentyFour()); }

}  // namespace

BENCHMARK(BM_SolveTenByTen)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveTwentyFour)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
// The memory figure at the size the store is judged at: run it alone
// (--benchmark_filter=200000) so that no earlier search has raised the peak.
BENCHMARK(BM_SolveTenByTen)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SnapshotTenByTen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapshotTwentyFour)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
