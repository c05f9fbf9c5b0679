#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Window.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 240;
constexpr float kFrameDt = 1.0f / 60.0f;

// CPU time of every thread of the process (the software rasteriser's included), in seconds.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The race rendered into a 1280x720 window at one quality level (the benchmark's argument):
// window frames per second (game logic, rendering and the swap), draw calls and triangles of
// the last frame, CPU time of the render step, heap allocations per frame of the whole
// frame, and CPU time per frame of all threads (a steadier figure than fps on a busy machine).
// Needs a display (run it under xvfb-run). With SKYWAY_RENDER_SHOTS=FOLDER set it also
// writes the last frame of each level as FOLDER/render_<level>.png.
void BM_RenderRace(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  if (level >= static_cast<int>(sky::QualitySettings::levels().size())) {
    state.SkipWithError("no such quality level");
    return;
  }
  sky::Log::SetStderr(false);
  sky::WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.resizable = false;
  std::string error;
  std::unique_ptr<sky::Window> window = sky::Window::Open(options, &error);
  std::unique_ptr<sky::GlRenderer> renderer = window ? sky::GlRenderer::Create(*window, &error) : nullptr;
  if (!renderer) {
    sky::Log::SetStderr(true);
    state.SkipWithError(("no renderer: " + error).c_str());
    return;
  }
  sky::QualitySettings::SetQualityLevel(level, true);
  state.SetLabel(sky::QualitySettings::current().name);
  {
    sky::Engine engine(7);
    engine.SetFrameRenderer(renderer.get());
    sky::RegisterGame(engine);
    engine.LoadSceneNow(2);
    auto frame = [&] {
      window->PumpEvents(engine);
      engine.RunFrame(kFrameDt);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    uint64_t frames = 0;
    double renderMs = 0.0;
    double cpuBefore = ProcessCpuSeconds();
    uint64_t allocsBefore = sky::bench::AllocCount();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      frame();
      renderMs += sky::RenderStats::last().frameMs;
      ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    uint64_t allocs = sky::bench::AllocCount() - allocsBefore;
    double cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    const sky::RenderStats& last = sky::RenderStats::last();
    double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["fps"] = benchmark::Counter(seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0);
    state.counters["draw_calls"] = benchmark::Counter(last.drawCalls);
    state.counters["triangles"] = benchmark::Counter(last.triangles);
    state.counters["render_ms"] = benchmark::Counter(renderMs / n);
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1000.0 / n);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / n);
    if (const char* folder = std::getenv("SKYWAY_RENDER_SHOTS")) {
      renderer->SaveScreenshot(std::string(folder) + "/render_" + sky::QualitySettings::current().name + ".png");
    }
    engine.SetFrameRenderer(nullptr);
  }
  sky::QualitySettings::Reload();
  sky::Log::SetStderr(true);
}
BENCHMARK(BM_RenderRace)
    ->DenseRange(0, 2)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
