#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// One steady-state race frame: the race scene after a warm-up of 30 s of game time, then
// 40 s of frames at 60 per second (the whole population fighting: traffic, interceptors,
// the boss and both sides firing). Reports heap allocations per frame next to the time
// per frame, and the scene at the end, which must still be the race (2).
void BM_RaceFrame(benchmark::State& state) {
  sky::Log::SetStderr(false);
  sky::Engine engine(7);
  sky::RegisterGame(engine);
  engine.LoadSceneNow(2);
  for (int i = 0; i < 1800; ++i) engine.RunFrame(1.0f / 60.0f);
  uint64_t frames = 0;
  uint64_t before = sky::bench::AllocCount();
  for (auto _ : state) {
    engine.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  uint64_t allocations = sky::bench::AllocCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
  state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["scene_at_end"] = benchmark::Counter(engine.activeSceneIndex());
  sky::Log::SetStderr(true);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(2400);

}  // namespace

