#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlUiRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "race/combat/EnergyHP.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
constexpr int kPacedFrames = 180;
constexpr float kFrameDt = 1.0f / 60.0f;
constexpr int kRaceScene = 2;

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The value below which `share` of the sorted samples lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0.0;
  size_t rank = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

// The game as the window runs it: a window of the asked size, the renderer with the interface
// overlay, the game's scenes, the race loaded and warmed up.
struct WindowedRace {
  std::unique_ptr<sky::Window> window;
  std::unique_ptr<sky::GlRenderer> renderer;
  std::unique_ptr<sky::Engine> engine;

  bool Open(int width, int height, benchmark::State& state, bool autopilot = false, uint64_t seed = 7,
            int warmUpFrames = kWarmUpFrames) {
    if (!std::getenv("DISPLAY")) {
      state.SkipWithError("no display");
      return false;
    }
    sky::Log::SetStderr(false);
    sky::WindowOptions options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    std::string error;
    window = sky::Window::Open(options, &error);
    renderer = window ? sky::GlRenderer::Create(*window, &error) : nullptr;
    if (!renderer || window->drawableWidth() != width || window->drawableHeight() != height) {
      sky::Log::SetStderr(true);
      state.SkipWithError(("no renderer of that size (is the display large enough?) " + error).c_str());
      return false;
    }
    engine = std::make_unique<sky::Engine>(seed);
    engine->SetFrameRenderer(renderer.get());
    sky::InstallUiOverlay(*renderer, *engine, window.get());
    sky::UiSystem::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    sky::RegisterGame(*engine);
    if (autopilot) sky::EnableAutopilot(*engine);
    engine->LoadSceneNow(kRaceScene);
    for (int i = 0; i < warmUpFrames; ++i) Frame();
    return true;
  }
  void Frame() {
    window->PumpEvents(*engine);
    engine->RunFrame(kFrameDt);
  }
  ~WindowedRace() {
    if (engine) engine->SetFrameRenderer(nullptr);
    engine.reset();
    renderer.reset();
    window.reset();
    sky::QualitySettings::Reload();
    sky::Log::SetStderr(true);
  }
};

void ReportSpread(benchmark::State& state, std::vector<double>& frameMs) {
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["p50_ms"] = Percentile(frameMs, 0.50);
  state.counters["p95_ms"] = Percentile(frameMs, 0.95);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
}

// The race in a window as the game shows it, interface included, at one quality level and one
// window height (the arguments): window frames per second (input, game logic, rendering, the
// interface and the swap), the median, 95th and 99th percentile frame times, draw calls and
// triangles of the last frame, heap allocations per frame, and the CPU time per frame of all
// threads (steadier than fps on a busy machine). Needs a display at least as large as the
// window (xvfb-run -s "-screen 0 1920x1080x24"). With SKYWAY_RENDER_SHOTS=FOLDER set it also
// writes the last frame as FOLDER/race_<level>_<height>.png.
void BM_RenderRace(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const int width = height * 16 / 9;
  if (level >= static_cast<int>(sky::QualitySettings::levels().size())) {
    state.SkipWithError("no such quality level");
    return;
  }
  sky::QualitySettings::SetQualityLevel(level, true);
  WindowedRace race;
  if (!race.Open(width, height, state)) return;
  state.SetLabel(sky::QualitySettings::current().name + " " + std::to_string(width) + "x" + std::to_string(height));
  std::vector<double> frameMs;
  frameMs.reserve(kMeasuredFrames + 8);
  uint64_t allocsBefore = sky::bench::AllocCount();
  double cpuBefore = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    race.Frame();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double cpuSeconds = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
  uint64_t allocs = sky::bench::AllocCount() - allocsBefore;
  const sky::RenderStats& last = sky::RenderStats::last();
  double n = std::max<double>(1.0, static_cast<double>(frameMs.size()));
  state.counters["fps"] = seconds > 0.0 ? static_cast<double>(frameMs.size()) / seconds : 0.0;
  ReportSpread(state, frameMs);
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["triangles"] = last.triangles;
  state.counters["cpu_ms"] = cpuSeconds * 1000.0 / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
  if (const char* folder = std::getenv("SKYWAY_RENDER_SHOTS")) {
    race.renderer->SaveScreenshot(std::string(folder) + "/race_" + sky::QualitySettings::current().name + "_" +
                                  std::to_string(height) + ".png");
  }
}
BENCHMARK(BM_RenderRace)
    ->ArgsProduct({{0, 1, 2}, {720, 1080}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Where a frame's time goes, at one quality level and window height: the CPU time of all
// threads per frame spent on each stage (opaque meshes, sky, glowing surfaces, bloom,
// composition into the window, interface, swap) and on the rest of the frame (input and game logic). The
// renderer waits for the GPU after each stage, so the sum is a little above a normal frame's.
void BM_RenderPasses(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  sky::QualitySettings::SetQualityLevel(level, true);
  WindowedRace race;
  if (!race.Open(height * 16 / 9, height, state)) return;
  state.SetLabel(sky::QualitySettings::current().name + " " + std::to_string(height * 16 / 9) + "x" +
                 std::to_string(height));
  race.renderer->SetPassTiming(true);
  std::array<double, sky::RenderStats::kPasses> sums{};
  double cpuBefore = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  int frames = 0;
  for (auto _ : state) {
    race.Frame();
    const auto& passes = sky::RenderStats::last().passCpuMs;
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += passes[i];
    ++frames;
  }
  double total = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) * 1000.0;
  race.renderer->SetPassTiming(false);
  double n = std::max(1, frames);
  const char* names[] = {"opaque_ms", "sky_ms", "glow_ms", "bloom_ms", "compose_ms", "overlay_ms", "swap_ms"};
  double rendered = 0.0;
  for (size_t i = 0; i < sums.size(); ++i) {
    state.counters[names[i]] = sums[i] / n;
    rendered += sums[i];
  }
  state.counters["rest_ms"] = (total - rendered) / n;
}
BENCHMARK(BM_RenderPasses)
    ->ArgsProduct({{0, 1, 2}, {720, 1080}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A whole race in the window with the interface, the bot playing (seed 7 and Low at 640x360
// to keep it short; what allocates does not depend on the picture's size): after its first
// second, frames run until the menu comes back (the win) or three minutes pass. Counts heap
// allocations per window frame over the whole run (traffic, interceptor releases, the boss,
// energy balls, abilities, chunk recycling, the win pop-up); the frame that saves the run and
// loads the menu is left out. SKYWAY_ALLOC_TRACE=N prints the call stacks of the first N.
void BM_RenderLongRace(benchmark::State& state) {
  constexpr int kLongRaceFrames = 180 * 60;
  sky::QualitySettings::SetQualityLevel(0, true);
  WindowedRace race;
  if (!race.Open(640, 360, state, true, 7, 60)) return;
  const sky::EnergyHP* car = race.engine->FindObjectOfType<sky::EnergyHP>();
  bool won = false;
  uint64_t allocs = 0, driverAllocs = 0;
  int frames = 0;
  sky::bench::CountDriverAllocations(true);
  if (const char* count = std::getenv("SKYWAY_ALLOC_TRACE")) sky::bench::TraceNextAllocations(std::atoi(count));
  for (auto _ : state) {
    for (; frames < kLongRaceFrames; ++frames) {
      won = won || (car && car->won());
      uint64_t before = sky::bench::AllocCount(), driverBefore = sky::bench::DriverAllocCount();
      race.Frame();
      if (race.engine->activeSceneIndex() != kRaceScene) break;
      allocs += sky::bench::AllocCount() - before;
      driverAllocs += sky::bench::DriverAllocCount() - driverBefore;
    }
  }
  sky::bench::TraceNextAllocations(0);
  sky::bench::CountDriverAllocations(false);
  state.counters["frames"] = frames;
  state.counters["game_s"] = frames * kFrameDt;
  // The game's own (the window, input, logic, renderer and interface), then the driver's.
  uint64_t game = allocs - driverAllocs;
  state.counters["allocs_total"] = static_cast<double>(game);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(game) / frames : 0.0;
  state.counters["driver_allocs_per_frame"] = frames ? static_cast<double>(driverAllocs) / frames : 0.0;
  state.counters["won"] = won;
}
BENCHMARK(BM_RenderLongRace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frame pacing at 60 frames a second at Low, 1280x720: the spread of the intervals between
// frame starts (median, 95th and 99th percentile) and the main thread's CPU time per frame
// beside the frame's wall time; a pacer that sleeps keeps `main_cpu_ms` near the work of a
// frame, one that spins would make it the whole interval.
void BM_PacedFrames(benchmark::State& state) {
  sky::QualitySettings::SetQualityLevel(0, true);
  WindowedRace race;
  if (!race.Open(1280, 720, state)) return;
  const int savedTarget = sky::DisplaySettings::targetFrameRate, savedVsync = sky::DisplaySettings::vSyncCount;
  sky::DisplaySettings::targetFrameRate = 60;
  sky::DisplaySettings::vSyncCount = 0;
  race.window->ApplyDisplaySettings();
  race.window->PaceFrame();
  std::vector<double> intervalMs;
  intervalMs.reserve(kPacedFrames + 8);
  uint64_t allocsBefore = sky::bench::AllocCount();
  double cpuBefore = Seconds(CLOCK_THREAD_CPUTIME_ID);
  auto start = std::chrono::steady_clock::now();
  auto previous = start;
  for (auto _ : state) {
    race.Frame();
    race.window->PaceFrame();
    auto now = std::chrono::steady_clock::now();
    intervalMs.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
    previous = now;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double cpuSeconds = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
  uint64_t allocs = sky::bench::AllocCount() - allocsBefore;
  double n = std::max<double>(1.0, static_cast<double>(intervalMs.size()));
  state.counters["fps"] = seconds > 0.0 ? static_cast<double>(intervalMs.size()) / seconds : 0.0;
  ReportSpread(state, intervalMs);
  state.counters["main_cpu_ms"] = cpuSeconds * 1000.0 / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
  sky::DisplaySettings::targetFrameRate = savedTarget;
  sky::DisplaySettings::vSyncCount = savedVsync;
}
BENCHMARK(BM_PacedFrames)->Iterations(kPacedFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
