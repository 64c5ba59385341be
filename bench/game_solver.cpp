// The solver's search: settled states expanded per second and the memory a
// stored state costs, on a 10 x 10 map with three enemy tanks, mirrors and
// crates, and on an open 24 x 24 map; and the hint's search between frames.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "engine/scene.hpp"
#include "session/replay_session.hpp"
#include "solver/fixed_parts.hpp"
#include "solver/next_action.hpp"
#include "solver/solver.hpp"

namespace {

// The two maps live in bench/maps, where bench/solve_cli.sh gives them to
// gridbeam-solve: the same boards searched both ways.
gb::MapData Load(const char* name) {
  const std::string path = std::string(GRIDBEAM_BENCH_MAPS) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  const auto file = gb::MapText::Parse(text.str(), &why);
  if (!file) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
    std::exit(2);
  }
  gb::MapData map;
  map.CopyFrom(*file);
  return map;
}

// Walls metal and mirrors, crates and a heavy crate, three enemy tanks.
gb::MapData TenByTen() { return Load("ten-by-ten.txt"); }
// Open, with a few walls, mirrors and crates on the diagonals, two enemy tanks.
gb::MapData TwentyFour() { return Load("twenty-four.txt"); }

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

// The hint's search as a frame sees it: the one call that is not sliced
// (setting the search up and playing the line that led to the board shown,
// by the line's length), and how long the 8 ms slices really take.
// Back and forth along the bottom row: `n` letters, ending where it began.
std::string Line(int n) {
  std::string line;
  while (static_cast<int>(line.size()) < n) line += "RRLL";
  line.resize(static_cast<std::size_t>(n / 4 * 4));
  return line;
}

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_HintSetUp(benchmark::State& state) {
  const gb::MapData map = TwentyFour();
  const std::string line = Line(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    gb::NextActionSearch search(map, line, 1, 3);
    benchmark::DoNotOptimize(search.status());
  }
  state.counters["letters"] = static_cast<double>(line.size());
}

// Every slice of one search of the hint's own limits: the longest and the
// mean, against the 8 ms asked for.
void BM_HintSlices(benchmark::State& state) {
  const gb::MapData map = TwentyFour();
  double longest = 0, total = 0, first = 0, last = 0;
  int slices = 0;
  for (auto _ : state) {
    gb::NextActionSearch search(map, "", 1, 1);
    while (search.status() == gb::NextActionSearch::Status::Searching) {
      const auto t = Clock::now();
      search.Step();
      const double ms = Ms(Clock::now() - t);
      if (slices == 0) first = ms;
      last = ms;
      longest = std::max(longest, ms);
      total += ms;
      ++slices;
    }
  }
  state.counters["slices"] = slices;
  state.counters["first ms"] = first;
  state.counters["last ms"] = last;
  state.counters["longest ms"] = longest;
  state.counters["mean ms"] = slices ? total / slices : 0;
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
BENCHMARK(BM_HintSetUp)->Arg(0)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintSlices)->Unit(benchmark::kMillisecond)->Iterations(1);
