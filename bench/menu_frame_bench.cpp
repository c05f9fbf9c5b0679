#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "alloc_counter.h"
#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

void Click(sky::Engine& engine, const char* name) {
  sky::UiSystem::PressOn(engine, name);
  sky::UiSystem::ReleaseOn(engine, name);
  engine.RunFrame(1.0f / 60.0f);
}

// One steady menu frame with the garage on screen: a fresh player gets the free car in the
// shop, opens the garage and its gun-upgrade page; after the panels are built (2 s for the
// garage's rebuild) the frames go on with the podium and the view turning and the labels
// watching the money. Reports heap allocations per frame next to the time per frame.
void BM_MenuGarageFrame(benchmark::State& state) {
  sky::Log::SetStderr(false);
  std::string folder = "/tmp/skyway-menu-bench-XXXXXX";
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  sky::FileSystem::SetDataFolder(folder);
  sky::Engine engine(7);
  sky::RegisterGame(engine);
  engine.LoadSceneNow(1);
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60.0f);
  for (const char* name : {"WelcomeOk", "ShopTab", "ShopCard0", "BuyButton", "Confirm"}) Click(engine, name);
  for (int i = 0; i < 90; ++i) engine.RunFrame(1.0f / 60.0f);
  for (const char* name : {"GarageTab", "UpgradeButton"}) Click(engine, name);
  for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);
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
  state.counters["garage_rows"] = benchmark::Counter(sky::UiSystem::FindNamed(engine, "UpgradeRow0") ? 1 : 0);
  sky::Log::SetStderr(true);
}
BENCHMARK(BM_MenuGarageFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
