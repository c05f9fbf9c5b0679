// A writer process saving all eight files in a loop is killed (SIGKILL) at
// random moments; after every kill each file must still read back whole, as
// one complete generation, never older than the one seen before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "core/SaveFiles.h"
#include "core/SaveRecordCodec.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

using Kind = SaveFiles::Kind;

// Derives the list lengths and nearly all values from g, so a reader can take the generation from
// one field and check others against it. For g = 7 the owned cars are three sevens (1 + 7 % 5) and
// there are two upgrade records (1 + 7 % 3). Lengths change between generations, so a mix of old
// and new content shows up. A kill between two saves leaves files of different generations, which
// is allowed.
void SaveGeneration(int g) {
  SaveFiles::SaveOwnedCars(BuyedCars{std::vector<int>(static_cast<size_t>(1 + g % 5), g)});
  SaveFiles::SaveSettingsFile(SaveSettings{g % 2 == 0, g % 2 == 1, g, 0.5f * static_cast<float>(g), 1.0f, true});
  SOGamePlayer p;
  // A float holds whole numbers exactly up to 16 777 216; ReadGenerations relies on this when it
  // casts _cm back to g.
  p._cm = static_cast<float>(g);
  p._rating = static_cast<float>(g + 1);
  p._kills = g + 2;
  p._damage = static_cast<float>(g + 3);
  p._distance = static_cast<float>(g + 4);
  p._EvDisatance = static_cast<float>(g + 5);
  p._EvDamage = static_cast<float>(g + 6);
  p._EvKills = g + 7;
  SaveFiles::SaveStatistics(p);
  SaveFiles::SaveUpgrades(std::vector<BuyedItems>(static_cast<size_t>(1 + g % 3), BuyedItems{g, {1, 0, g % 2}}));
  SaveFiles::SaveReceivedMusic(std::vector<setSndStats>(static_cast<size_t>(1 + g % 4), setSndStats{g, true}));
  SaveFiles::SaveReceivedSkin(setScnStats{true, g});
  SaveFiles::SaveReceivedDecal(setDecStats{true, g});
  SaveFiles::SaveEventState({setES{false, g}});
}

// The generation each file holds; fails the test when a file is not whole.
std::vector<int> ReadGenerations() {
  // -1 stands for a file that gave no generation. It also fails the comparison with the last one
  // seen, which starts at 0.
  std::vector<int> g(8, -1);
  BuyedCars owned;
  CarBase noCars;
  SaveParametrs cars;
  EXPECT_EQ(SaveFiles::ReadOwnedCars(cars), SaveFiles::LoadStatus::Loaded);
  if (!cars.index.empty()) {
    // The first id names the generation, and the whole list is then rebuilt from it and compared.
    g[0] = cars.index[0];
    EXPECT_EQ(cars.index, std::vector<int>(static_cast<size_t>(1 + g[0] % 5), g[0]));
  }
  SaveSettings s;
  EXPECT_EQ(SaveFiles::LoadSettingsFile(s), SaveFiles::LoadStatus::Loaded);
  g[1] = s._QualityParam;
  EXPECT_EQ(s._SoundVol, 0.5f * static_cast<float>(g[1]));
  EXPECT_EQ(s._enablePPs, g[1] % 2 == 0);
  SOGamePlayer p;
  EXPECT_EQ(SaveFiles::LoadStatistics(p), SaveFiles::LoadStatus::Loaded);
  g[2] = static_cast<int>(p._cm);
  EXPECT_EQ(p._EvKills, g[2] + 7);
  EXPECT_EQ(p._distance, static_cast<float>(g[2] + 4));
  std::vector<BuyedItems> items;
  EXPECT_EQ(SaveFiles::LoadUpgrades(items), SaveFiles::LoadStatus::Loaded);
  if (!items.empty()) {
    g[3] = items[0]._ID;
    EXPECT_EQ(items.size(), static_cast<size_t>(1 + g[3] % 3));
    EXPECT_EQ(items.back()._dmageID, (std::vector<int>{1, 0, g[3] % 2}));
  }
  std::vector<setSndStats> music;
  EXPECT_EQ(SaveFiles::LoadReceivedMusic(music), SaveFiles::LoadStatus::Loaded);
  if (!music.empty()) {
    g[4] = music[0].id;
    EXPECT_EQ(music.size(), static_cast<size_t>(1 + g[4] % 4));
  }
  setScnStats skin;
  setDecStats decal;
  EXPECT_EQ(SaveFiles::LoadReceivedSkin(skin), SaveFiles::LoadStatus::Loaded);
  EXPECT_EQ(SaveFiles::LoadReceivedDecal(decal), SaveFiles::LoadStatus::Loaded);
  // Apart from a flag that is the same in each generation, the id is all these two files hold, so
  // there is no second value to check it against.
  g[5] = skin._skinID;
  g[6] = decal._skinID;
  std::vector<setES> events;
  EXPECT_EQ(SaveFiles::ReadEventState(events), SaveFiles::LoadStatus::Loaded);
  if (events.size() == 1) g[7] = events[0]._id;
  return g;
}

TEST(SaveCrash, KilledWriterNeverLeavesAHalfWrittenFile) {
  test::TempDataFolder folder;
  // The folders and a complete generation 0 must exist before the first kill, or a writer killed
  // before its first save would leave files missing.
  SaveFiles::CreateOwnedCarsFolder();
  SaveFiles::CreateSettingsFolders();
  SaveGeneration(0);
  // The fixed seed repeats the same delays in each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  std::vector<int> seen(8, 0);
  int start = 1;
  int interruptedWrites = 0;  // kills that hit between creating a temporary file and renaming it
  for (int round = 0; round < 200; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test framework, so it saves in an endless loop until it
    // is killed.
    if (child == 0) {
      Log::SetStderr(false);
      for (int g = start;; ++g) SaveGeneration(g);
    }
    // Up to 4 ms, so a kill can fall before the first save, inside a write or between two files.
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing writes while the files are read, and no
    // zombie process is left behind.
    waitpid(child, &status, 0);
    std::vector<int> now = ReadGenerations();
    for (size_t k = 0; k < 8; ++k) {
      EXPECT_GE(now[k], seen[k]) << SaveFiles::NameOf(SaveFiles::kAllKinds[k]) << " went back in round " << round;
      seen[k] = std::max(seen[k], now[k]);
    }
    // Stops at the first bad round, so one broken file is not reported again in each later round.
    if (HasFailure()) return;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path())) {
      // A temporary file still present means that the kill came before its rename. It is removed
      // so that the next round does not count it again.
      if (e.path().filename().string().find(".tmp.") != std::string::npos) {
        ++interruptedWrites;
        std::filesystem::remove(e.path());
      }
    }
    // One above the highest generation seen in any file, so whatever the next writer saves is
    // newer everywhere. If the files stand at 12 and 11, it starts at 13.
    start = *std::max_element(seen.begin(), seen.end()) + 1;
  }
  // Without kills inside a write the test would prove nothing.
  EXPECT_GT(interruptedWrites, 0);
  std::printf("%d of 200 kills interrupted a write\n", interruptedWrites);
}

}  // namespace
}  // namespace sky
