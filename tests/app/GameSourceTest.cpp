/*
 * Checks when the player statistics are read from their file and when they are written back.
 * StatisticsScene holds one GameSource that works on the scene's own SOGamePlayer. The tests
 * change that object, trigger a save through a direct call, the back key, a focus or pause
 * notification or quit, and then read the file with Stored. Time is advanced in frames of 1/60 s,
 * so the delayed save and close can be placed on an exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSource.h"
#include "core/SaveFiles.h"
#include "core/SaveRecordCodec.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// Every field has a different value that is not zero, so a field that is dropped or swapped with
// another shows up in the comparison.
SOGamePlayer Sample() {
  SOGamePlayer p;
  p._cm = 125.5f;
  p._rating = 42.25f;
  p._kills = 3;
  p._damage = 980.0f;
  p._distance = 15000.0f;
  p._EvDisatance = 700.0f;
  p._EvDamage = 55.0f;
  p._EvKills = 2;
  return p;
}

// Compares the records built from both objects, so the check covers just the values that go into
// the file, in file order.
void ExpectSame(const SOGamePlayer& a, const SOGamePlayer& b) {
  EXPECT_EQ(SaveFiles::StatisticsRecord(a)._params, SaveFiles::StatisticsRecord(b)._params);
}

std::string StatisticsPath() { return SaveFiles::PathOf(SaveFiles::Kind::Statistics); }

// A menu with the statistics owner on its own.
struct StatisticsScene {
  StatisticsScene() {
    // The data member is already constructed when this body runs, so the folders are created
    // inside the temporary data folder.
    SaveFiles::CreateSettingsFolders();
    engine.RegisterScene(1, [this](Engine& e) {
      source = e.CreateObject("GameSource")->AddComponent<GameSource>();
      source->_sogp = &player;
    });
  }
  void Load() { engine.LoadSceneNow(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  SOGamePlayer Stored() {
    SOGamePlayer stored;
    // This has to be EXPECT and not ASSERT, since the fatal form needs a function that returns
    // void.
    EXPECT_EQ(SaveFiles::LoadStatistics(stored), SaveFiles::LoadStatus::Loaded);
    return stored;
  }

  test::TempDataFolder data;
  Engine engine;
  SOGamePlayer player;
  GameSource* source = nullptr;
};

TEST(GameSource, StartReadsTheStatisticsFileBack) {
  StatisticsScene scene;
  ASSERT_TRUE(SaveFiles::SaveStatistics(Sample()));
  scene.Load();
  ExpectSame(scene.player, Sample());
  EXPECT_EQ(scene.source->path, "/gamesettings/as/");
}

// A file with five values replaces only the first five fields. The three _Ev fields keep what the
// object held before the load, 700, 55 and 2 from Sample.
TEST(GameSource, MissingOrDamagedFileKeepsTheStatisticsAndAShortOneCopiesWhatItHolds) {
  SOGamePlayer shortFirst = Sample();  // a file of 5 values: money .. distance from the file
  shortFirst._cm = 5000.0f;
  shortFirst._rating = 2.0f;
  shortFirst._kills = 10;
  shortFirst._damage = 4.0f;
  shortFirst._distance = 5.0f;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    SOGamePlayer expected;
  } cases[] = {
      {"missing", {}, Sample()},
      {"damaged body", {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x07}, Sample()},
      {"five values", SaveRecordCodec::Write([] {
         SetGetIn r;
         // The third value is 10.9 but 10 kills are expected, so the fraction is cut off and not
         // rounded.
         r._params = {5000.0f, 2.0f, 10.9f, 4.0f, 5.0f};
         return r;
       }()),
       shortFirst},
  };
  for (const Case& c : cases) {
    StatisticsScene scene;
    // Filled before the load, so a case that must leave the statistics alone has something that
    // could be lost.
    scene.player = Sample();
    if (!c.bytes.empty()) {
      ASSERT_TRUE(FileSystem::WriteFileAtomic(StatisticsPath(), c.bytes));
    }
    Log::StartCapture();
    scene.Load();
    std::string log = Log::StopCapture();
    ExpectSame(scene.player, c.expected);
    // Only the missing file is silent. Both the damaged and the short file must leave a line in
    // the log.
    EXPECT_EQ(log.empty(), c.bytes.empty()) << c.name << ": " << log;
    scene.Frames(2);  // the application goes on
    // The menu's next save keeps what was read: nothing of the file is lost.
    scene.source->SaveData();
    ExpectSame(scene.Stored(), c.expected);
  }
}

TEST(GameSource, SaveWritesEveryValueAndChangeSaves) {
  StatisticsScene scene;
  scene.Load();
  scene.player = Sample();
  scene.source->SaveData();
  ExpectSame(scene.Stored(), Sample());
  scene.player._cm = 1.0f;
  scene.source->Change();
  EXPECT_EQ(scene.Stored()._cm, 1.0f);
}

TEST(GameSource, HeldBackKeySchedulesASaveAndTheCloseEveryFrame) {
  StatisticsScene scene;
  scene.Load();
  scene.player = Sample();
  scene.engine.input().QueueKey(Key::Escape, true);
  scene.Frames(3);  // held for three frames: three schedules of each
  scene.engine.input().QueueKey(Key::Escape, false);
  // Three frames with the key down give two delayed calls each, the save and the close, which
  // makes 6.
  EXPECT_EQ(scene.engine.pendingCallCount(), 6);
  EXPECT_FALSE(FileSystem::Exists(StatisticsPath()));

  // The first schedule was made in frame 1: the save is due 0.5 s (30 frames) after it, in
  // frame 31, the close 1 s after it, in frame 61.
  scene.Frames(27);
  EXPECT_FALSE(FileSystem::Exists(StatisticsPath()));
  scene.Frames(1);
  EXPECT_TRUE(FileSystem::Exists(StatisticsPath()));
  ExpectSame(scene.Stored(), Sample());
  EXPECT_FALSE(scene.engine.quitRequested());
  // Now 31 + 29 = 60 frames have run, and the next one is the first in which the close may happen.
  scene.Frames(29);
  EXPECT_FALSE(scene.engine.quitRequested());
  scene.Frames(1);
  EXPECT_TRUE(scene.engine.quitRequested());
}

// The logged word is the resulting paused state, not the value of the notification: focus false
// logs True, while pause true logs True as well.
TEST(GameSource, LosingFocusOrPausingSaves) {
  struct Case {
    bool focus;  // true: a focus notification, false: a pause notification
    bool value;
    bool paused;
    const char* line;
  } cases[] = {{true, false, true, "в фокусе True"},
               {true, true, false, "в фокусе False"},
               {false, true, true, "в паузе True"},
               {false, false, false, "в паузе False"}};
  for (const Case& c : cases) {
    // A new scene and data folder for each case, so a file saved by an earlier case cannot satisfy
    // the check.
    StatisticsScene scene;
    scene.Load();
    scene.player = Sample();
    Log::StartCapture();
    if (c.focus) {
      scene.engine.NotifyApplicationFocus(c.value);
    } else {
      scene.engine.NotifyApplicationPause(c.value);
    }
    std::string log = Log::StopCapture();
    EXPECT_EQ(scene.source->isPaused, c.paused) << c.line;
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    // The file exists only where the case ends paused. Gaining focus or resuming must not write.
    EXPECT_EQ(FileSystem::Exists(StatisticsPath()), c.paused) << c.line;
  }
}

TEST(GameSource, QuitSaves) {
  StatisticsScene scene;
  scene.Load();
  scene.player = Sample();
  scene.engine.NotifyApplicationQuit();
  ExpectSame(scene.Stored(), Sample());
}

}  // namespace
}  // namespace sky
