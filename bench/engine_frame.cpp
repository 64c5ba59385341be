// One headless frame of a busy screen, and saving/restoring a screen.

#include <benchmark/benchmark.h>

#include "engine/physics.hpp"
#include "engine/sprite_renderer.hpp"
#include "platform/headless/headless.hpp"

using namespace gb;

namespace {

// Populate fills screen 0 with as many objects as the benchmark's argument, and the host then
// steps it without a window. Idle counts in Update and Pulsing in a routine, so the two Frame
// results set those ways of running per-frame work side by side.
class Idle : public ComponentBase<Idle> {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

class Pulsing : public ComponentBase<Pulsing> {
 public:
  int pulses = 0;
  void Start() override { StartRoutine(Loop()); }
  Routine Loop() {
    // Never ends by itself; the co_await hands control back on each turn, and without it the frame
    // would hang.
    for (;;) {
      co_await Frames{1};
      ++pulses;
    }
  }
};

template <class C>
void Populate(Scene& s, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = s.CreateObject("o");
    // Rows of 32: object 33 lands at (1, 1).
    o->SetPosition({float(i % 32), float(i / 32), 0});
    o->AddComponent<CircleCollider>();
    o->AddComponent<SpriteRenderer>();
    o->AddComponent<C>();
  }
}

template <class C>
void BM_Frame(benchmark::State& state) {
  HeadlessHost host;
  host.engine().RegisterScreen(0, [&](Scene& s) { Populate<C>(s, int(state.range(0))); });
  host.engine().OpenScreen(0);
  host.Step(2);
  for (auto _ : state) host.Step();
}
BENCHMARK(BM_Frame<Idle>)->Name("Frame/idle")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<Pulsing>)->Name("Frame/routine")->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SaveRestore(benchmark::State& state) {
  HeadlessHost host;
  host.engine().RegisterScreen(0, [&](Scene& s) { Populate<Idle>(s, int(state.range(0))); });
  host.engine().OpenScreen(0);
  host.Step(2);
  for (auto _ : state) {
    auto snap = host.scene().Save();
    // Restores the snapshot just taken, so one pass covers both directions.
    host.scene().Restore(*snap);
    benchmark::DoNotOptimize(snap);
  }
}
BENCHMARK(BM_SaveRestore)->Name("SaveRestore")->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
