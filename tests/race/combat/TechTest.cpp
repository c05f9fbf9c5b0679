/*
 * Runs whole races, from scene load to the return to the menu, and checks what a win or the back
 * key does to the player's record, the event counters and the saved statistics. RaceRun registers
 * both scenes and owns the player and event data, which therefore last from one race to the next
 * while the Tech is made anew. A win pays money and the kill at once; distance, rating, save and
 * menu follow about 0.3 s later, so tests must run frames before they look at those.
 */
#include <gtest/gtest.h>

#include "core/EventsDataBase.h"
#include "core/GlobalSettings.h"
#include "core/SOGamePlayer.h"
#include "core/SaveFiles.h"
#include "platform/engine/Engine.h"
#include "platform/io/TempDataFolder.h"
#include "race/combat/EnemyUI.h"
#include "race/combat/Tech.h"

namespace sky {
namespace {

// 18 of these frames make up the 0.3 s between a win and the menu.
constexpr float kFrame = 1.0f / 60.0f;

// A menu scene (1) and a race scene (2) holding one Tech at the origin.
struct RaceRun {
  // The saves of a run go to its own folder, so a test can rely on finding no statistics at its
  // start.
  test::TempDataFolder data;
  Engine engine;
  SOGamePlayer player;
  EventsDataBase events;
  Tech* tech = nullptr;

  RaceRun() {
    GlobalSettings::ResetToDefaults();
    engine.RegisterScene(1, [](Engine& e) { e.CreateObject("Menu"); });
    engine.RegisterScene(2, [this](Engine& e) {
      // Replaced at each race load; the pointer is of use only while that race scene is loaded.
      tech = e.CreateObject("Tech")->AddComponent<Tech>();
      tech->_sogp = &player;
      tech->_eventBase = &events;
    });
  }
  ~RaceRun() { GlobalSettings::ResetToDefaults(); }

  void StartRace() {
    engine.LoadSceneNow(2);
    engine.RunFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // The boss dies after a run of `distance`; frames run until the menu is loaded.
  void Win(float distance) {
    tech->Sum = distance;
    EnemyUI::WIN.Raise();
    Frames(19);  // 0.3 s and the frame that loads
  }
  // Tasks and targets are matched by position, and a shorter target list leaves the last tasks
  // without one. The call also switches events on.
  void SetEvent(std::vector<EventBase::TaskEvent> tasks, std::vector<int> targets) {
    EventBase event;
    event._task = std::move(tasks);
    event._countTask = std::move(targets);
    events.IsActive = true;
    events._bdEventBase = {event};
  }
};

TEST(TechTest, DistanceAndRatingOfARunAreRoundedToTwoDecimals) {
  struct Case {
    float sum, distance, rating;
  };
  // The rating is the distance over 10000, rounded: 456 gives 0.0456 and so 0.05, while 49 gives
  // 0. Exact halves go to the even digit, so 0.125 becomes 0.12 but 0.375 becomes 0.38.
  const Case cases[] = {{456.0f, 456.0f, 0.05f},     {800.0f, 800.0f, 0.08f},  {49.0f, 49.0f, 0.0f},
                        {123.456f, 123.46f, 0.01f},  {0.125f, 0.12f, 0.0f},    {0.375f, 0.38f, 0.0f},
                        {4567.0f, 4567.0f, 0.46f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Tech::RoundedDistance(c.sum), c.distance) << c.sum;
    EXPECT_FLOAT_EQ(Tech::RunRating(c.sum), c.rating) << c.sum;
  }
}

TEST(TechTest, DistanceIsThePathOfItsOwnPositionFromTheOrigin) {
  RaceRun run;
  run.StartRace();
  run.tech->transform().SetPosition({0.0f, 3.0f, 4.0f});
  run.Frames(1);
  EXPECT_FLOAT_EQ(run.tech->Sum, 5.0f);
  run.tech->transform().SetPosition({0.0f, 3.0f, 14.0f});
  run.Frames(1);
  // The steps add up, 5 + 10; the straight line from the origin would be only about 14.3.
  EXPECT_FLOAT_EQ(run.tech->Sum, 15.0f);
}

TEST(TechTest, AWinPaysAtOnceThenSavesAndLoadsTheMenu) {
  RaceRun run;
  run.player._cm = 10.0f;
  run.StartRace();
  run.tech->Sum = 456.0f;
  EnemyUI::WIN.Raise();
  // 10 at the start plus 50 for the win, before any frame has run.
  EXPECT_FLOAT_EQ(run.player._cm, 60.0f);
  EXPECT_EQ(run.player._kills, 1);
  EXPECT_FLOAT_EQ(run.player._distance, 0.0f) << "the distance waits for the save";
  // 17 frames are 0.283 s, just short of the wait.
  run.Frames(17);
  EXPECT_EQ(run.engine.activeSceneIndex(), 2);
  run.Frames(2);
  EXPECT_EQ(run.engine.activeSceneIndex(), 1);
  EXPECT_FLOAT_EQ(run.player._distance, 456.0f);
  EXPECT_FLOAT_EQ(run.player._rating, 0.05f);

  // A fresh object, so the values can only come from the file.
  SOGamePlayer saved;
  ASSERT_EQ(SaveFiles::LoadStatistics(saved), SaveFiles::LoadStatus::Loaded);
  EXPECT_FLOAT_EQ(saved._cm, 60.0f);
  EXPECT_EQ(saved._kills, 1);
  EXPECT_FLOAT_EQ(saved._distance, 456.0f);
  EXPECT_FLOAT_EQ(saved._rating, 0.05f);
}

TEST(TechTest, TwoWinsInARowPayOnceEach) {
  RaceRun run;
  for (int race = 1; race <= 2; ++race) {
    run.StartRace();
    run.Win(100.0f);
    EXPECT_EQ(run.engine.activeSceneIndex(), 1);
    EXPECT_FLOAT_EQ(run.player._cm, 50.0f * static_cast<float>(race)) << "race " << race;
    EXPECT_EQ(run.player._kills, race);
    EXPECT_FLOAT_EQ(run.player._distance, 100.0f * static_cast<float>(race));
  }
  EXPECT_EQ(EnemyUI::WIN.Count(), 0u) << "the races' Tech left the callback";
}

TEST(TechTest, EventCountersStopAtTheirTargets) {
  RaceRun run;
  using T = EventBase::TaskEvent;
  run.SetEvent({T::damage, T::kills, T::flyDistatnce}, {1000, 3, 5000});
  run.player._EvKills = 2;
  run.player._EvDisatance = 4900.0f;
  run.StartRace();
  run.Win(800.0f);
  EXPECT_EQ(run.player._EvKills, 3);
  // 4900 is below 5000, so the whole 800 is added. In the second race 5700 is past the target and
  // stays, while the plain kill count goes on.
  EXPECT_FLOAT_EQ(run.player._EvDisatance, 5700.0f) << "the last step may pass the target";
  run.StartRace();
  run.Win(800.0f);
  EXPECT_EQ(run.player._EvKills, 3);
  EXPECT_FLOAT_EQ(run.player._EvDisatance, 5700.0f);
  EXPECT_EQ(run.player._kills, 2);
}

TEST(TechTest, EventsOffOrTargetsMissingChangeNoCounterButTheWinIsSaved) {
  using T = EventBase::TaskEvent;
  {
    RaceRun run;
    run.SetEvent({T::kills, T::flyDistatnce}, {1, 3, 5000});
    // Must follow SetEvent, which turns events on.
    run.events.IsActive = false;
    run.StartRace();
    run.Win(800.0f);
    EXPECT_EQ(run.player._EvKills, 0);
    EXPECT_FLOAT_EQ(run.player._EvDisatance, 0.0f);
  }
  {
    RaceRun run;
    run.SetEvent({T::kills, T::flyDistatnce}, {1, 3});  // no distance target
    run.StartRace();
    run.Win(800.0f);
    EXPECT_EQ(run.player._EvKills, 1);
    EXPECT_FLOAT_EQ(run.player._EvDisatance, 0.0f);
    EXPECT_EQ(run.engine.activeSceneIndex(), 1);
    SOGamePlayer saved;
    EXPECT_EQ(SaveFiles::LoadStatistics(saved), SaveFiles::LoadStatus::Loaded);
  }
}

TEST(TechTest, TheSavedWinEndsTheBuffTheBackKeyDoesNot) {
  RaceRun run;
  GlobalSettings::_isBuff = true;
  run.StartRace();
  run.engine.input().QueueKey(Key::Escape, true);
  run.Frames(1);
  // The key is released in the menu so that it isn't still down when the next race starts.
  run.engine.input().QueueKey(Key::Escape, false);
  run.Frames(1);
  EXPECT_EQ(run.engine.activeSceneIndex(), 1);
  EXPECT_TRUE(GlobalSettings::_isBuff);
  run.StartRace();
  run.Win(10.0f);
  EXPECT_FALSE(GlobalSettings::_isBuff);
}

TEST(TechTest, BackKeyLeavesWithoutSavingEvenWhenPaused) {
  RaceRun run;
  run.StartRace();
  run.engine.SetTimeScale(0.0f);  // the defeat pop-up
  // A change in memory that leaving by the key must not write to disk.
  run.player._cm = 33.0f;
  run.engine.input().QueueKey(Key::Escape, true);
  run.Frames(1);
  EXPECT_EQ(run.engine.activeSceneIndex(), 1);
  EXPECT_EQ(run.engine.timeScale(), 1.0f) << "every scene load starts at time scale 1";
  SOGamePlayer saved;
  EXPECT_EQ(SaveFiles::LoadStatistics(saved), SaveFiles::LoadStatus::Missing);
  EXPECT_FLOAT_EQ(run.player._distance, 0.0f);
  run.engine.input().QueueKey(Key::Escape, false);
}

}  // namespace
}  // namespace sky
