#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "bare_bullet_world.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 1800;  // 30 s of game time: the whole population is out

// The engine's own frame profile as counters: mean microseconds of each phase per frame.
void ReportProfile(benchmark::State& state, const sky::FrameProfile& profile) {
  for (int p = 0; p < sky::FrameProfile::kPhaseCount; ++p) {
    auto phase = static_cast<sky::FrameProfile::Phase>(p);
    if (phase == sky::FrameProfile::kSceneLoad) continue;
    state.counters[std::string("us_") + sky::FrameProfile::Name(phase)] = profile.MeanMicros(phase);
  }
  state.counters["us_physics_step"] = profile.MeanStepMicros();
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The race scene after a warm-up of 30 s of game time, with or without the bot playing.
struct Race {
  sky::Engine engine{7};
  explicit Race(bool autopilot) {
    sky::Log::SetStderr(false);
    sky::RegisterGame(engine);
    if (autopilot) sky::EnableAutopilot(engine);
    engine.LoadSceneNow(2);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(kFrame);
  }
  ~Race() { sky::Log::SetStderr(true); }
};

// One steady-state race frame, then 40 s of frames at 60 per second (the whole population
// fighting: traffic, interceptors, the boss and both sides firing). Reports heap allocations per
// frame next to the time per frame, and the scene at the end, which must still be the race (2).
void BM_RaceFrame(benchmark::State& state) {
  Race race(state.range(0) != 0);
  sky::Engine& engine = race.engine;
  uint64_t frames = 0;
  engine.ResetProfile();
  uint64_t before = sky::bench::AllocCount();
  for (auto _ : state) {
    engine.RunFrame(kFrame);
    ++frames;
  }
  uint64_t allocations = sky::bench::AllocCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
  state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["scene_at_end"] = benchmark::Counter(engine.activeSceneIndex());
  ReportProfile(state, engine.profile());
}
BENCHMARK(BM_RaceFrame)->ArgName("autopilot")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2400);

bool SameColliders(const std::vector<sky::PhysicsWorld::ColliderState>& a,
                   const std::vector<sky::PhysicsWorld::ColliderState>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].desc.userData != b[i].desc.userData || a[i].desc.shape != b[i].desc.shape ||
        a[i].desc.kind != b[i].desc.kind)
      return false;
  }
  return true;
}

// The race frame beside a bare Bullet world built from the same colliders. After every race
// frame that stepped physics, the bare world takes the race world's poses and velocities (not
// timed) and makes one step of its own (timed), so both see the same pairs. The ratio is the
// race frame's time over the bare step's.
void BM_RaceFrameVsBareBullet(benchmark::State& state) {
  Race race(true);
  sky::Engine& engine = race.engine;
  sky::PhysicsWorld& world = sky::PhysicsBridge::Of(engine).world();
  std::vector<sky::PhysicsWorld::ColliderState> colliders;
  std::vector<sky::PhysicsWorld::ColliderState> built;
  colliders.reserve(2048);
  built.reserve(2048);
  world.Snapshot(built);
  auto bare = std::make_unique<sky::bench::BareBulletWorld>(built);
  constexpr int kFrames = 2400;
  for (auto _ : state) {
    double raceMicros = 0.0;
    double bareMicros = 0.0;
    int bareSteps = 0;
    int active = 0;
    for (int i = 0; i < kFrames; ++i) {
      double fixedBefore = engine.time().fixedTime;
      Clock::time_point t0 = Clock::now();
      engine.RunFrame(kFrame);
      raceMicros += Micros(Clock::now() - t0);
      if (engine.time().fixedTime == fixedBefore) continue;
      world.Snapshot(colliders);
      if (!SameColliders(colliders, built)) {
        built = colliders;
        bare = std::make_unique<sky::bench::BareBulletWorld>(built);
      }
      bare->Follow(colliders);
      Clock::time_point t1 = Clock::now();
      bare->Step(sky::Time::kFixedDeltaTime);
      bareMicros += Micros(Clock::now() - t1);
      ++bareSteps;
      active += bare->ActiveCount();
    }
    double racePerFrame = raceMicros / kFrames;
    double barePerStep = bareSteps ? bareMicros / bareSteps : 0.0;
    state.SetIterationTime(raceMicros * 1e-6);
    state.counters["race_us_per_frame"] = racePerFrame;
    state.counters["bare_us_per_step"] = barePerStep;
    state.counters["ratio"] = barePerStep > 0.0 ? racePerFrame / barePerStep : 0.0;
    state.counters["active_colliders"] = bareSteps ? static_cast<double>(active) / bareSteps : 0.0;
  }
}
BENCHMARK(BM_RaceFrameVsBareBullet)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
