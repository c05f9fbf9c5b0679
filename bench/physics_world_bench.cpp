// Steps a race-sized physics world: a few bodies flying through rows of trigger volumes.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr int kTriggerColumns = 10;
constexpr int kTriggerRows = 19;
constexpr float kRowSpacing = 2.0f;
// 19 rows at 2 units give 38, one spacing beyond the last row's centre at 36.
constexpr float kCorridorEnd = kTriggerRows * kRowSpacing;
constexpr int kDynamicBodies = 8;
constexpr int kKinematicBodies = 2;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 12.0f;

// Holds 190 triggers, 8 dynamic spheres and 2 kinematic boxes, 200 colliders in all, with userData
// running from 1 to 200 in order of creation.
struct Scene {
  sky::PhysicsWorld world;
  std::vector<sky::ColliderId> movers;
  std::vector<sky::ColliderId> kinematic;
  float kinematicZ = 0.0f;

  Scene() {
    uint64_t user = 1;
    for (int row = 0; row < kTriggerRows; ++row) {
      for (int col = 0; col < kTriggerColumns; ++col) {
        sky::ColliderDesc trigger;
        trigger.size = {0.8f, 2.0f, 0.8f};
        trigger.isTrigger = true;
        trigger.userData = user++;
        // Columns are centred from -4.5 to 4.5, one unit apart; a width of 0.8 leaves gaps of 0.2
        // between them.
        world.Create(trigger, {col - 4.5f, 0.0f, row * kRowSpacing}, sky::Quat::Identity());
      }
    }
    for (int i = 0; i < kDynamicBodies; ++i) {
      sky::ColliderDesc body;
      body.shape = sky::ShapeType::Sphere;
      body.radius = 0.3f;
      body.kind = sky::BodyKind::Dynamic;
      body.useGravity = false;
      body.userData = user++;
      // Each sphere starts on the centre line of its own column, and the 1.3 stagger in z spreads
      // their trigger crossings over different steps.
      movers.push_back(world.Create(body, {i - 3.5f, 0.0f, i * 1.3f}, sky::Quat::Identity()));
    }
    for (int i = 0; i < kKinematicBodies; ++i) {
      sky::ColliderDesc body;
      body.size = {0.5f, 0.5f, 1.0f};
      body.kind = sky::BodyKind::Kinematic;
      body.isTrigger = true;
      body.userData = user++;
      kinematic.push_back(world.Create(body, {i * 5.0f - 2.5f, 0.0f, 0.0f}, sky::Quat::Identity()));
    }
  }

  // One physics step as the race runs it: velocities set, kinematic bodies placed, then the step.
  size_t Frame() {
    for (sky::ColliderId id : movers) {
      sky::Vec3 pos = world.GetPosition(id);
      // Past the end a sphere goes back to just before row 0, keeping its column, so the load
      // never runs out.
      if (pos.z > kCorridorEnd) world.SetTransform(id, {pos.x, pos.y, -1.0f}, sky::Quat::Identity());
      world.SetVelocity(id, {0.0f, 0.0f, kSpeed});
    }
    // Kinematic boxes advance 0.12 a step, half the spheres' 0.24. The test reads the old value,
    // so z passes the end once before it wraps.
    kinematicZ = kinematicZ > kCorridorEnd ? -1.0f : kinematicZ + kSpeed * 0.5f * kStep;
    for (size_t i = 0; i < kinematic.size(); ++i) {
      world.SetTransform(kinematic[i], {i * 5.0f - 2.5f, 0.0f, kinematicZ}, sky::Quat::Identity());
    }
    world.Step(kStep);
    return world.Events().size();
  }
};

void BM_PhysicsWorldStep(benchmark::State& state) {
  Scene scene;
  // Two laps of warm-up: every pair the scene can form has been seen and Bullet's arrays have grown.
  for (int i = 0; i < 400; ++i) scene.Frame();
  // Read after the warm-up, so building the scene and growing its arrays stay out of the figure.
  uint64_t allocsBefore = sky::bench::AllocCount();
  size_t events = 0;
  for (auto _ : state) events += scene.Frame();
  uint64_t allocs = sky::bench::AllocCount() - allocsBefore;
  state.counters["colliders"] = static_cast<double>(scene.world.ColliderCount());
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsWorldStep);

void BM_PhysicsWorldRaycast(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 50; ++i) scene.Frame();
  uint64_t allocsBefore = sky::bench::AllocCount();
  int hits = 0;
  float x = -5.0f;
  for (auto _ : state) {
    sky::RaycastHit hit;
    // Sweeps the ray's start across the columns; 0.37 does not divide their spacing of 1, so
    // successive rays meet columns and gaps at varying offsets.
    x = x > 5.0f ? -5.0f : x + 0.37f;
    hits += scene.world.Raycast({x, 0.0f, -5.0f}, sky::Vec3::Forward(), 100.0f, hit, true) ? 1 : 0;
  }
  // Keeps the hit count in use, so the compiler cannot discard it as unused work.
  benchmark::DoNotOptimize(hits);
  state.counters["allocs_per_ray"] = benchmark::Counter(
      static_cast<double>(sky::bench::AllocCount() - allocsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsWorldRaycast);

}  // namespace

