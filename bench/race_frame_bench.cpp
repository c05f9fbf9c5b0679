#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "bare_bullet_world.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/combat/EnergyHP.h"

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
  // Seed 17: the bot neither wins nor loses within three minutes, so its frames stay the race's.
  sky::Engine engine;
  explicit Race(bool autopilot) : engine(autopilot ? 17 : 7) {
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
// frame of the race next to the time per frame, and the scene at the end (1 once the bot has won).
void BM_RaceFrame(benchmark::State& state) {
  Race race(state.range(0) != 0);
  sky::Engine& engine = race.engine;
  uint64_t frames = 0;
  engine.ResetProfile();
  const uint64_t before = sky::bench::AllocCount();
  uint64_t lastInRace = before;
  for (auto _ : state) {
    engine.RunFrame(kFrame);
    // A won race loads the menu in its last frame; that frame and the menu's are not the race's.
    if (engine.activeSceneIndex() != 2) continue;
    lastInRace = sky::bench::AllocCount();
    ++frames;
  }
  uint64_t allocations = lastInRace - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
  state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["scene_at_end"] = benchmark::Counter(engine.activeSceneIndex());
  ReportProfile(state, engine.profile());
}
BENCHMARK(BM_RaceFrame)->ArgName("autopilot")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2400);

constexpr int kFirstFrames = 60;          // scene start: pools fill, vectors reach their size
constexpr int kLongRunFrames = 180 * 60;  // three minutes of game time at most

// Traces the next allocations' call stacks when SKYWAY_ALLOC_TRACE holds their number.
void ArmAllocationTrace() {
  if (const char* count = std::getenv("SKYWAY_ALLOC_TRACE")) sky::bench::TraceNextAllocations(std::atoi(count));
}

// A whole race from its first frames to its end (arguments: bot or nobody, seed): the scene is
// loaded, its first second is left out, then frames at 60 per second run until the menu comes
// back or three minutes pass, with the bot playing (traffic, every interceptor release, the
// boss, energy balls, the shield ability, chunk recycling and the win pop-up) or nobody (the car
// is worn down, the defeat pop-up, then the paused race). Counts heap allocations over those
// frames; the frame that saves the run and loads the menu is left out.
void BM_RaceLongRun(benchmark::State& state) {
  const bool autopilot = state.range(0) != 0;
  for (auto _ : state) {
    sky::Engine engine{static_cast<uint64_t>(state.range(1))};
    sky::Log::SetStderr(false);
    sky::RegisterGame(engine);
    if (autopilot) sky::EnableAutopilot(engine);
    engine.LoadSceneNow(2);
    for (int i = 0; i < kFirstFrames; ++i) engine.RunFrame(kFrame);
    const sky::EnergyHP* car = engine.FindObjectOfType<sky::EnergyHP>();
    bool won = false, defeated = false;
    uint64_t allocations = 0;
    int frames = 0;
    double raceTime = engine.time().time;
    ArmAllocationTrace();
    for (; frames < kLongRunFrames; ++frames) {
      won = won || (car && car->won());
      defeated = defeated || (car && car->defeated());
      uint64_t before = sky::bench::AllocCount();
      engine.RunFrame(kFrame);
      if (engine.activeSceneIndex() != 2) break;
      allocations += sky::bench::AllocCount() - before;
      raceTime = engine.time().time;
    }
    sky::bench::TraceNextAllocations(0);
    sky::Log::SetStderr(true);
    state.counters["frames"] = frames;
    state.counters["race_time_s"] = raceTime;  // stands still while the defeat pop-up pauses
    state.counters["allocs_total"] = static_cast<double>(allocations);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["won"] = won;
    state.counters["defeated"] = defeated;
  }
}
BENCHMARK(BM_RaceLongRun)
    ->ArgNames({"autopilot", "seed"})
    ->Args({0, 7})
    ->Args({1, 7})
    ->Args({1, 17})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
