/*
 * Drives the rewarded-advert second chance against AdsProvider, whose outcome is picked by a mode
 * before the component is created. Frames then carry the advert from loading through showing to
 * its end, while a probe subscribed to ContinueADS::Continue counts how often a reward gets
 * through. AdsProvider and Continue are static, so the provider is reset and the probe
 * unsubscribed around a test; otherwise one test would leak into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/AdsProvider.h"
#include "race/combat/ContinueADS.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ContinueProbe {
  int raises = 0;
  void Take() { ++raises; }
  ContinueProbe() { ContinueADS::Continue.Subscribe<&ContinueProbe::Take>(this); }
  ~ContinueProbe() { ContinueADS::Continue.Unsubscribe<&ContinueProbe::Take>(this); }
};

struct SecondChance {
  Engine engine;
  ContinueProbe probe;
  ContinueADS* ads = nullptr;
  explicit SecondChance(AdsProvider::Mode mode) {
    AdsProvider::Reset();
    AdsProvider::Configure(mode);
    ads = engine.CreateObject("SecondChance")->AddComponent<ContinueADS>();
  }
  ~SecondChance() { AdsProvider::Reset(); }
  // Real seconds: the adverts run on unscaled time.
  void Seconds(double s) {
    // Rounds to the nearest frame: kFrame as a float is slightly above 1/60, so 0.5 / kFrame gives
    // 29.999..., which truncation would turn into 29 frames instead of 30.
    for (long i = 0, n = std::lround(s / kFrame); i < n; ++i) engine.RunFrame(kFrame);
  }
};

TEST(ContinueADSTest, TheEarnedRewardRaisesContinueReloadsAndDeactivates) {
  SecondChance run(AdsProvider::Mode::Reward);
  run.engine.SetTimeScale(0.0f);  // the defeat pop-up pauses the game
  run.Seconds(1.0);
  ASSERT_TRUE(run.ads->rewardedAd && run.ads->rewardedAd->IsLoaded()) << "adverts load on real time";
  // Taken once the first advert is loaded, so a later rise can come just from its replacement.
  int loads = AdsProvider::counters().loads;
  run.ads->UserChoseToWatchAd();
  run.Seconds(0.5);
  EXPECT_EQ(run.probe.raises, 0) << "the advert is still playing";
  run.Seconds(1.0);
  EXPECT_EQ(run.probe.raises, 1);
  EXPECT_FALSE(run.ads->gameObject().activeSelf());
  EXPECT_GT(AdsProvider::counters().loads, loads) << "a fresh advert is loaded";
  run.Seconds(1.0);
  EXPECT_TRUE(run.ads->rewardedAd->IsLoaded());
  run.ads->UserChoseToWatchAd();  // a second chance in the same run, from the inactive object
  run.Seconds(1.5);
  EXPECT_EQ(run.probe.raises, 2);
}

TEST(ContinueADSTest, NothingHappensWithoutALoadedAdvert) {
  for (AdsProvider::Mode mode : {AdsProvider::Mode::NeverLoad, AdsProvider::Mode::FailLoad}) {
    SCOPED_TRACE(AdsProvider::NameOf(mode));
    SecondChance run(mode);
    run.Seconds(1.0);
    run.ads->UserChoseToWatchAd();
    run.Seconds(2.0);
    EXPECT_EQ(run.probe.raises, 0);
    EXPECT_EQ(AdsProvider::counters().shows, 0);
    EXPECT_TRUE(run.ads->gameObject().activeSelf());
  }
}

TEST(ContinueADSTest, AFailedShowOrAClosedAdvertGivesNoSecondChance) {
  struct Case {
    AdsProvider::Mode mode;
    bool reloads;
  };
  for (Case c : {Case{AdsProvider::Mode::FailShow, false}, Case{AdsProvider::Mode::NoReward, true}}) {
    SCOPED_TRACE(AdsProvider::NameOf(c.mode));
    SecondChance run(c.mode);
    run.Seconds(1.0);
    int loads = AdsProvider::counters().loads;
    run.ads->UserChoseToWatchAd();
    run.Seconds(2.0);
    EXPECT_EQ(run.probe.raises, 0);
    // The advert was asked for in both modes, so the difference in reloads comes from how it
    // ended.
    EXPECT_EQ(AdsProvider::counters().shows, 1);
    EXPECT_EQ(AdsProvider::counters().loads > loads, c.reloads) << "a closed advert is replaced at once";
    EXPECT_TRUE(run.ads->gameObject().activeSelf());
  }
}

TEST(ContinueADSTest, NotificationsAfterTheSceneIsGoneReachNobody) {
  ContinueProbe probe;
  {
    Engine engine;
    AdsProvider::Reset();
    auto* ads = engine.CreateObject("SecondChance")->AddComponent<ContinueADS>();
    for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
    ads->UserChoseToWatchAd();
    // Destruction gets a frame to complete before the advert's outcome arrives; the outer probe
    // outlives the engine and would still count a late raise.
    engine.Destroy(&ads->gameObject());
    engine.RunFrame(kFrame);
    AdsProvider::Deliver(1e9);  // the reward of a destroyed component's advert
  }
  EXPECT_EQ(probe.raises, 0);
  AdsProvider::Reset();
}

}  // namespace
}  // namespace sky
