/*
 * Checks the adverts of the menu: a money advert with a daily limit of five, a buff advert that
 * starts a countdown, and the world-time request that tells which day it is. A test sets the
 * preferences and the server's answer first, then loads scene 1 and runs frames, because the
 * stored day and counter are compared with the answer a short while after the load. Time is
 * simulated in frames of 1/60 s, so long retry pauses need no real waiting. The countdown object
 * is reached through a static pointer and outlives the scene that made it.
 */
#include "menu/events/AdsManager.h"

#include <gtest/gtest.h>

#include "core/GlobalSettings.h"
#include "menu/events/EventsTestSupport.h"
#include "menu/events/StartMainMenu.h"
#include "platform/log/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/TempDataFolder.h"
#include "platform/services/AdsProvider.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

using test::RunSeconds;

// The menu's advert part: the countdown object, the two advert buttons, the
// tagged countdown label and the manager, against a world-time address.
struct AdvertMenu {
  // The scene builder captures this and fills the pointers below, so the struct must not be moved,
  // and ads, buff, money and the labels stay null until Load. Loading scene 1 again replaces them
  // with the new scene's objects.
  explicit AdvertMenu(std::string timeUrl) : url(std::move(timeUrl)) {
    AdsProvider::Reset();
    GlobalSettings::ResetToDefaults();
    engine.RegisterScene(1, [this](Engine& e) {
      e.CreateObject("StartMainMenu")->AddComponent<StartMainMenu>();
      buff = UiBuilder::MakeButton(e, "Buff", nullptr, UiLayout::Fill());
      money = UiBuilder::MakeButton(e, "Money", nullptr, UiLayout::Fill());
      label = UiBuilder::MakeLabel(e, "BuffTimer", nullptr, UiLayout::Fill());
      // No component is given this label; the tag is what ties it to the countdown.
      label->gameObject().SetTag(StartMainMenu::kTimerTag);
      moneyLabel = UiBuilder::MakeLabel(e, "Money", nullptr, UiLayout::Fill());
      ads = e.CreateObject("AdsManager")->AddComponent<AdsManager>();
      ads->_AdID = "unit";
      ads->_worldTimeUrl = url;
      ads->_buttonADS = buff;
      ads->_buttonGetMoney = money;
      ads->_sogp = &player;
      ads->_textM = moneyLabel;
    });
    engine.RegisterScene(2, [](Engine& e) { e.CreateObject("Race"); });
  }
  ~AdvertMenu() {
    AdsProvider::Reset();
    GlobalSettings::ResetToDefaults();
  }
  void Load() { engine.LoadSceneNow(1); }
  // Presses a button and lets the advert play to its end.
  void Watch(int id) {
    // Id 0 is the buff advert and id 1 the money advert. The call goes straight to the manager,
    // not through the button's click.
    ads->UserChoseToWatchAd(id);
    RunSeconds(engine, 2.0);
  }

  std::string url;
  // Declared before the engine, so it is destroyed after it: the manager in the scene holds a
  // pointer to this player.
  SOGamePlayer player;
  Engine engine;
  AdsManager* ads = nullptr;
  Button* buff = nullptr;
  Button* money = nullptr;
  Label* label = nullptr;
  Label* moneyLabel = nullptr;
};

struct AdvertTest : ::testing::Test {
  test::TempDataFolder data;
  test::FakeTimeServer time;
};

// The counter starts at 3, so the two adverts take it to 4 and then 5, where the button locks.
// Each pays 10: 5 becomes 15, then 25.
TEST_F(AdvertTest, TheFifthMoneyAdvertOfTheDayMakesTheButtonUnusable) {
  time.AnswerDate("2026-12-24");
  PreferenceStore::SetInt(AdsManager::kDayKey, 24);
  PreferenceStore::SetInt(AdsManager::kTriesKey, 3);
  AdvertMenu m(time.url());
  m.player._cm = 5.0f;
  m.Load();
  // Leaves time for the answer and for the check that follows it by 0.5 s.
  RunSeconds(m.engine, 1.5);
  EXPECT_EQ(m.ads->currentDate, 24);
  EXPECT_EQ(m.ads->count, 3);
  m.Watch(1);
  EXPECT_FLOAT_EQ(m.player._cm, 15.0f);
  EXPECT_EQ(m.moneyLabel->text(), "15.00") << "the bare number, no prefix";
  EXPECT_TRUE(m.money->interactable());
  m.Watch(1);
  EXPECT_FLOAT_EQ(m.player._cm, 25.0f);
  EXPECT_FALSE(m.money->interactable());
  EXPECT_EQ(PreferenceStore::GetInt(AdsManager::kTriesKey), 5);
  EXPECT_EQ(PreferenceStore::GetInt(AdsManager::kDayKey), 24);
  EXPECT_TRUE(m.buff->interactable()) << "the buff advert is not limited";
}

TEST_F(AdvertTest, ARestartOnTheSameDayKeepsTheLimitOnceTheDayIsKnown) {
  time.AnswerDate("2026-12-24");
  PreferenceStore::SetInt(AdsManager::kDayKey, 24);
  PreferenceStore::SetInt(AdsManager::kTriesKey, 5);
  AdvertMenu m(time.url());
  m.Load();
  EXPECT_TRUE(m.money->interactable()) << "usable until the day is known";
  // At 0.3 s the answer is in but the check is still pending; the next 0.5 s brings the total to
  // 0.8 s, past the check.
  RunSeconds(m.engine, 0.3);
  EXPECT_EQ(m.ads->currentDate, 24);
  EXPECT_TRUE(m.money->interactable()) << "CheckData runs 0.5 s after the answer";
  RunSeconds(m.engine, 0.5);
  EXPECT_FALSE(m.money->interactable());
}

// The counter goes from 5 to 6 while currentDate is still 0. The limit must therefore hold for
// values above five too, or the late answer would unlock the button.
TEST_F(AdvertTest, AnAdvertWatchedBeforeTheDayIsKnownCannotLiftTheLimit) {
  time.Answer("busy", 503);
  PreferenceStore::SetInt(AdsManager::kDayKey, 24);
  PreferenceStore::SetInt(AdsManager::kTriesKey, 5);
  AdvertMenu m(time.url());
  m.Load();
  RunSeconds(m.engine, 1.0);
  ASSERT_TRUE(m.money->interactable()) << "no day yet";
  m.Watch(1);  // the sixth of the day, paid before the answer
  EXPECT_EQ(m.ads->count, 6);
  EXPECT_FALSE(m.money->interactable());
  time.AnswerDate("2026-12-24");
  // Requests go out about 0, 1, 3 and 7 s after the load. Some 3 s have passed, so 5 s more takes
  // in a retry and the check after it.
  RunSeconds(m.engine, 5.0);
  EXPECT_EQ(m.ads->currentDate, 24);
  EXPECT_FALSE(m.money->interactable()) << "past the limit counts as at the limit";
}

// Only the day of the month is compared with the stored one: 25 against 24 resets the counter from
// 5 to 0, while 24 in November against a stored 24 keeps it at 5.
TEST_F(AdvertTest, DayChangeRule) {
  struct Case {
    const char* answer;
    int storedDay;
    int storedTries;
    int count;
    bool usable;
  };
  const Case cases[] = {
      {"2026-12-25", 24, 5, 0, true},   // another day: the counter starts again
      {"2026-11-24", 24, 5, 5, false},  // the same day number in another month counts as the same day
      {"2027-01-01", 1, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    PreferenceStore::DeleteAll();
    time.AnswerDate(c.answer);
    PreferenceStore::SetInt(AdsManager::kDayKey, c.storedDay);
    PreferenceStore::SetInt(AdsManager::kTriesKey, c.storedTries);
    AdvertMenu m(time.url());
    m.Load();
    RunSeconds(m.engine, 1.0);
    EXPECT_EQ(m.ads->count, c.count);
    EXPECT_EQ(PreferenceStore::GetInt(AdsManager::kTriesKey), c.count);
    EXPECT_EQ(m.money->interactable(), c.usable);
  }
}

TEST_F(AdvertTest, BadAnswersAreNotTakenForADay) {
  // The scene's own request must not set a day either, so currentDate can change only through the
  // direct calls below.
  time.Answer("{}");
  AdvertMenu m(time.url());
  m.Load();
  const char* bad[] = {"", "[]", "{\"unixtime\":5}", "{\"datetime\":7}", "{\"datetime\":\"24.12.2026\"}",
                       "{\"datetime\":\"2026-12-xxT00:00\"}", "{\"datetime\":\"2026-12-40T00:00\"}"};
  for (const char* body : bad) EXPECT_FALSE(m.ads->TakeTimeAnswer(body)) << body;
  EXPECT_EQ(m.ads->currentDate, 0);
  // The day is taken from the date as written, without converting the offset: 23:59:59.5 on the
  // 7th gives 7.
  EXPECT_TRUE(m.ads->TakeTimeAnswer("{\"datetime\":\"2026-03-07T23:59:59.5+03:00\"}"));
  EXPECT_EQ(m.ads->currentDate, 7);
  EXPECT_EQ(m.ads->_currentData, (std::vector<std::string>{"2026-03-07"}));
}

TEST(AdvertRetry, FailedTimeRequestsBackOffAndTheFirstAnswerSetsTheDay) {
  test::TempDataFolder data;
  AdvertMenu m(test::DeadUrl());
  // Capture starts before the load so that the line of the very first failure is counted.
  Log::StartCapture();
  m.Load();
  // Pauses 1, 2, 4, 8, 16, 32: the seventh request goes out 63 s after the first.
  RunSeconds(m.engine, 62.5);
  EXPECT_EQ(m.ads->failedTimeRequests(), 6);
  EXPECT_EQ(m.ads->currentDate, 0);
  // The clock is now at 63.5 s, just past the seventh request at 0+1+2+4+8+16+32 = 63 s.
  RunSeconds(m.engine, 1.0);
  EXPECT_EQ(m.ads->failedTimeRequests(), 7);
  // Then every 60 s at most.
  RunSeconds(m.engine, 119.0);
  // At 182.5 s the eighth request, sent at 123 s, has failed and the ninth is due at about 183 s.
  EXPECT_EQ(m.ads->failedTimeRequests(), 8);
  std::string log = Log::StopCapture();
  size_t lines = 0;
  for (size_t at = log.find("world time request"); at != std::string::npos; at = log.find("world time request", at + 1))
    ++lines;
  EXPECT_EQ(lines, 8u) << "one line per failure";
  EXPECT_NE(log.find("next try in 60 s"), std::string::npos);

  test::FakeTimeServer back;
  back.AnswerDate("2026-12-09");
  // The address is swapped before the ninth request, so that one reaches the live server.
  m.ads->_worldTimeUrl = back.url();
  RunSeconds(m.engine, 61.0);
  EXPECT_EQ(back.requests(), 1);
  EXPECT_EQ(m.ads->currentDate, 9);
  // Longer than two full 60 s pauses, so a retry left running would show up in the count.
  RunSeconds(m.engine, 130.0);
  EXPECT_EQ(back.requests(), 1) << "no request after the answer";
}

TEST_F(AdvertTest, AFailureStatusCountsAsAFailedRequest) {
  time.Answer("busy", 503);
  AdvertMenu m(time.url());
  m.Load();
  RunSeconds(m.engine, 3.5);
  EXPECT_EQ(time.requests(), 3);  // at 0, 1 and 3 s
  EXPECT_EQ(m.ads->currentDate, 0);
  time.AnswerDate("2026-12-30");
  // Takes the clock to 7.5 s, past the fourth request at 7 s.
  RunSeconds(m.engine, 4.0);
  EXPECT_EQ(m.ads->currentDate, 30);
}

TEST_F(AdvertTest, TheBuffAdvertStartsTheCountdownAndDoublesDamageUntilItEnds) {
  time.AnswerDate("2026-12-24");
  AdvertMenu m(time.url());
  m.Load();
  RunSeconds(m.engine, 1.0);
  m.Watch(0);
  EXPECT_TRUE(GlobalSettings::_isBuff);
  EXPECT_FALSE(m.buff->interactable());
  ASSERT_TRUE(StartMainMenu::instane);
  // The countdown has already run during the 2 s inside Watch, hence a lower bound and not an
  // exact value.
  EXPECT_GT(StartMainMenu::instane->timer, 590);
  RunSeconds(m.engine, 600.0);
  EXPECT_FALSE(GlobalSettings::_isBuff);
  EXPECT_EQ(StartMainMenu::instane->timer, 0);
  EXPECT_EQ(m.label->text(), "");
  EXPECT_TRUE(m.buff->interactable());
  EXPECT_FLOAT_EQ(m.player._cm, 0.0f) << "the buff pays no money";
}

TEST_F(AdvertTest, ReturningToTheMenuDuringTheCountdownKeepsTheButtonUnusableAndTheLabelCounting) {
  time.AnswerDate("2026-12-24");
  AdvertMenu m(time.url());
  m.Load();
  RunSeconds(m.engine, 1.0);
  m.Watch(0);
  // Kept as a plain pointer to compare identity after two scene loads; a second countdown object
  // would have another address.
  StartMainMenu* countdown = StartMainMenu::instane.get();
  m.engine.LoadSceneNow(2);
  // With the flag cleared, it is the running countdown and not _isBuff that must keep the button
  // unusable below.
  GlobalSettings::_isBuff = false;  // the end of a run clears the buff
  RunSeconds(m.engine, 65.0);
  m.engine.LoadSceneNow(1);
  RunSeconds(m.engine, 0.1);
  EXPECT_EQ(StartMainMenu::instane.get(), countdown) << "one countdown object";
  EXPECT_FALSE(m.buff->interactable());
  const int left = countdown->timer;
  EXPECT_GT(left, 500);
  // 65 s passed in the other scene, so at most 600 - 65 = 535 can be left: the countdown runs on
  // outside the menu.
  EXPECT_LT(left, 535);
  EXPECT_EQ(m.label->text(), StartMainMenu::CountdownText(left));
  RunSeconds(m.engine, 2.0);
  EXPECT_EQ(m.label->text(), StartMainMenu::CountdownText(left - 2));
}

// Minutes wrap at the hour: 3661 s is 1 h 1 min 1 s and shows as 01:01, while 600 s shows as
// 10:00.
TEST(BuffCountdown, LabelText) {
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {{599, "09:59"}, {65, "01:05"}, {0, "00:00"}, {600, "10:00"}, {9, "00:09"}, {3661, "01:01"}};
  for (const Case& c : cases) EXPECT_EQ(StartMainMenu::CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace sky
