#include <gtest/gtest.h>

#include "app/AdStandIn.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdsProvider.h"
#include "platform/services/AdsRewardedAd.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

struct StandInFixture : ::testing::Test {
  Engine engine;
  AdStandIn* standIn = nullptr;
  std::shared_ptr<AdsRewardedAd> ad;
  int rewards = 0;
  int closes = 0;

  void SetUp() override {
    // The provider's settings are static and outlive a test, so they are reset both before and
    // after each one.
    AdsProvider::Reset();
    engine.RegisterScene(2, [](Engine& e) { e.CreateObject("EventSystem")->AddComponent<UiSystem>(); });
    engine.LoadSceneNow(2);
    standIn = AdStandIn::Install(engine);
    ad = AdsRewardedAd::Create("test-unit");
    ad->OnUserEarnedReward = [this](const AdsReward&) { ++rewards; };
    ad->OnAdClosed = [this] { ++closes; };
    ad->LoadAd(AdsRequest::Default());
    // One simulated second for the load to finish.
    Frames(60);
    ASSERT_TRUE(ad->IsLoaded());
  }
  void TearDown() override { AdsProvider::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  GameObject* Panel() { return UiSystem::FindNamed(engine, "AdStandIn"); }
};

TEST_F(StandInFixture, WatchingToTheEndEarnsTheRewardEvenWhileTheGameIsPaused) {
  // With the time scale at zero the countdown must run on unscaled time.
  engine.SetTimeScale(0.0f);
  ad->Show();
  Frames(1);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(UiSystem::FindNamed(engine, "AdCountdown")->GetComponent<Label>()->text(), "Reward in 5 s");
  // Together with the first frame this makes 241 frames, about 4.02 s; the 0.98 s left are shown
  // as 1.
  Frames(60 * 4);
  EXPECT_EQ(UiSystem::FindNamed(engine, "AdCountdown")->GetComponent<Label>()->text(), "Reward in 1 s");
  EXPECT_EQ(rewards, 0);
  // Brings the total to 303 frames, about 5.05 s, just past the end.
  Frames(62);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(StandInFixture, ClosingEarlyEarnsNothing) {
  ad->Show();
  Frames(30);
  ASSERT_TRUE(UiSystem::PressOn(engine, "AdCloseButton"));
  // Press and release fall in different frames, as with a real click.
  Frames(1);
  ASSERT_TRUE(UiSystem::ReleaseOn(engine, "AdCloseButton"));
  Frames(2);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
  // Runs past the five seconds to show that a closed ad gives no late reward or second close.
  Frames(60 * 6);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(StandInFixture, NoRewardModeClosesWithoutTheRewardAtTheEnd) {
  AdsProvider::Configure(AdsProvider::Mode::NoReward);
  ad->Show();
  Frames(60 * 6);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace sky
