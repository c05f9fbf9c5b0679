/*
 * Drives the rewarded advert provider through simulated frames and checks which notifications
 * arrive, in what order and when. A static mode picks the outcome; calls such as LoadAd and Show
 * only start something, and the handlers run later while the engine's frames advance. Tests
 * therefore alternate between a call and a stretch of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/AdsProvider.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records every notification of one advert, in order.
struct AdvertLog {
  std::vector<std::string> events;
  // The handlers hold a pointer to this log, so it must stay in place for as long as frames may
  // still notify the advert.
  void Attach(AdsRewardedAd& ad) {
    ad.OnAdLoaded = [this] { events.push_back("loaded"); };
    ad.OnAdFailedToLoad = [this](const AdsError& e) { events.push_back("failed to load: " + e.message); };
    ad.OnAdOpening = [this] { events.push_back("opening"); };
    ad.OnAdFailedToShow = [this](const AdsError& e) { events.push_back("failed to show: " + e.message); };
    ad.OnUserEarnedReward = [this](const AdsReward&) { events.push_back("reward"); };
    ad.OnAdClosed = [this] { events.push_back("closed"); };
  }
};

// Resets the provider's static state around a test, so a mode set in one does not reach the next.
// The closing reset runs while the engine still exists, because members are destroyed after the
// destructor's body.
struct ProviderRun {
  Engine engine;
  ProviderRun() { AdsProvider::Reset(); }
  ~ProviderRun() { AdsProvider::Reset(); }
  void Seconds(double s) {
    // Rounding matters: kFrame as a float is slightly above 1/60, so 1.0 / kFrame falls just short
    // of 60 and truncation would run 59 frames. 0.45 s gives 27.
    for (long i = 0, n = std::lround(s / kFrame); i < n; ++i) engine.RunFrame(kFrame);
  }
};

TEST(AdsProviderTest, EachModeGivesItsSequenceOfNotifications) {
  struct Case {
    const char* mode;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"reward", {"loaded", "opening", "reward", "closed"}},
      {"no-reward", {"loaded", "opening", "closed"}},
      {"fail-show", {"loaded", "failed to show: The advert could not be shown."}},
      {"fail-load", {"failed to load: No fill.", "failed to show: The advert is not loaded."}},
      {"never-load", {"failed to show: The advert is not loaded."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ProviderRun run;
    std::string error;
    ASSERT_TRUE(AdsProvider::ApplyOption(c.mode, error)) << error;
    auto ad = AdsRewardedAd::Create("unit");
    AdvertLog log;
    log.Attach(*ad);
    ad->LoadAd(AdsRequest::Default());
    run.Seconds(1.0);
    // Show is called in every mode, even when nothing loaded. That is why both load-failure cases
    // end with "not loaded".
    ad->Show();
    run.Seconds(2.0);
    EXPECT_EQ(log.events, c.events);
  }
}

TEST(AdsProviderTest, NotificationsComeLaterOnTheFrameLoopAndOnRealTime) {
  ProviderRun run;
  bool initialised = false;
  AdsProvider::Initialize([&] { initialised = true; });
  EXPECT_FALSE(initialised) << "never inside the call";
  run.Seconds(kFrame);
  EXPECT_TRUE(initialised);

  // With game time stopped, only real time can bring the load to its end.
  run.engine.SetTimeScale(0.0f);
  auto ad = AdsRewardedAd::Create("unit");
  AdvertLog log;
  log.Attach(*ad);
  ad->LoadAd(AdsRequest::Default());
  EXPECT_EQ(ad->state(), AdsRewardedAd::State::Loading);
  run.Seconds(0.45);
  EXPECT_FALSE(ad->IsLoaded());
  // Six more frames bring the wait from 0.45 to 0.55 s, and the load has to finish within that
  // gap.
  run.Seconds(0.1);
  EXPECT_TRUE(ad->IsLoaded()) << "a paused game still gets its advert";
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
  run.Seconds(1.1);
  EXPECT_EQ(ad->state(), AdsRewardedAd::State::Shown);
  // An advert that was shown stays used up; another showing needs a new object from Create.
  ad->LoadAd(AdsRequest::Default());
  EXPECT_EQ(ad->state(), AdsRewardedAd::State::Shown) << "a used advert does not load again";
}

TEST(AdsProviderTest, ModeNamesRoundTripAndUnknownOnesAreRefused) {
  for (auto mode : {AdsProvider::Mode::Reward, AdsProvider::Mode::NoReward, AdsProvider::Mode::FailShow,
                    AdsProvider::Mode::FailLoad, AdsProvider::Mode::NeverLoad}) {
    // Starts as Reward, so for the other modes the value must really be written; for Reward itself
    // the returned true is the check.
    AdsProvider::Mode parsed = AdsProvider::Mode::Reward;
    EXPECT_TRUE(AdsProvider::ParseMode(AdsProvider::NameOf(mode), parsed));
    EXPECT_EQ(parsed, mode);
  }
  std::string error;
  AdsProvider::Configure(AdsProvider::Mode::FailShow);
  EXPECT_FALSE(AdsProvider::ApplyOption("maybe", error));
  EXPECT_NE(error.find("maybe"), std::string::npos);
  EXPECT_EQ(AdsProvider::mode(), AdsProvider::Mode::FailShow) << "a bad name changes nothing";
  // There is no ProviderRun in this test, so the mode is put back by hand.
  AdsProvider::Reset();
}

TEST(AdsProviderTest, AHandlerMayRequestAFreshAdvertWhileBeingNotified) {
  ProviderRun run;
  std::shared_ptr<AdsRewardedAd> current = AdsRewardedAd::Create("unit");
  int loaded = 0;
  std::function<void()> reload;
  reload = [&] {
    current = AdsRewardedAd::Create("unit");
    current->OnAdLoaded = [&] { ++loaded; };
    // When this runs, reload assigns to current and drops the test's own reference to the advert
    // whose handler is still executing. The advert has to survive until the handler returns.
    current->OnAdClosed = [&] { reload(); };
    current->LoadAd(AdsRequest::Default());
  };
  reload();
  run.Seconds(1.0);
  current->Show();  // its closed handler replaces the advert being notified
  run.Seconds(2.0);
  // One load comes from the first reload and one from the closed handler; the two seconds cover
  // the showing and the second load.
  EXPECT_EQ(loaded, 2);
  EXPECT_TRUE(current->IsLoaded());
}

}  // namespace
}  // namespace sky
