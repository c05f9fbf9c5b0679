/*
 * Checks the path from start-up to menu: the scene signs in as it loads, the answer arrives in a
 * later frame, and the menu follows three seconds after it. Startup pairs the real start-up scene
 * with a menu that only counts its loads. GameServices keeps static state, so its mode and delay
 * are set after the fixture has reset it and before the load that sends the request. The
 * GameServicesProvider tests drive the same service directly, without the start-up scene.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/GoogleServices.h"
#include "app/scenes/StartupScene.h"
#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Label.h"

namespace sky {
namespace {

using test::AppTestState;

constexpr float kDt = 1.0f / 60.0f;

// The start-up scene as the game builds it; the menu is an empty stand-in.
struct Startup {
  Startup() {
    // Counters, mode and delay are static; without a reset here and in the destructor, one test's
    // sign-ins would be counted in the next.
    GameServices::Reset();
    engine.RegisterScene(0, BuildStartupScene);
    engine.RegisterScene(1, [this](Engine&) { ++menuLoads; });
  }
  ~Startup() { GameServices::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  // Runs frames until the scene changes (at most `limit` seconds); the game time then.
  double RunUntilMenu(double limit) {
    while (engine.activeSceneIndex() == 0 && engine.time().time < limit) engine.RunFrame(kDt);
    // The time alone does not tell whether the menu came or the limit ran out, so callers also
    // check the scene or the load count.
    return engine.time().time;
  }

  AppTestState state;
  Engine engine;
  int menuLoads = 0;
};

TEST(SceneFlow, StartupShowsTheVersionAndSetsUpTheServices) {
  Startup s;
  s.engine.LoadSceneNow(0);
  GameObject* label = s.engine.Find("VersionLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Label>()->text(), std::string("VER.") + SKYWAY_VERSION);
  EXPECT_TRUE(GameServices::initialized());
  EXPECT_TRUE(GameServices::active());
  EXPECT_TRUE(GameServices::configuration().savedGames);
  // No frame has run, so the request was sent during the load itself.
  EXPECT_EQ(GameServices::counters().signIns, 1) << "the sign-in starts with the scene";
  EXPECT_EQ(GameServices::counters().prompts, 1);
}

TEST(SceneFlow, MenuLoadsThreeSecondsAfterTheSignInAnswerWhateverItIs) {
  struct Case {
    GameServices::Mode mode;
    bool logged;
  } cases[] = {{GameServices::Mode::Succeed, true}, {GameServices::Mode::Fail, false}};
  for (const Case& c : cases) {
    for (double answer : {0.0, 0.5}) {
      Startup s;
      // Set between the fixture's reset and the load: earlier it would be wiped, later the sign-in
      // would already be under way.
      GameServices::Configure(c.mode);
      GameServices::SetAnswerDelay(answer);
      s.engine.LoadSceneNow(0);
      // The answer reaches the game in the first frame at or after its delay.
      s.Frames(1);
      while (GameServices::pending() > 0) s.Frames(1);
      double answeredAt = s.engine.time().time;
      EXPECT_EQ(GlobalSettings::_isLogged, c.logged) << GameServices::NameOf(c.mode);
      EXPECT_EQ(GameServices::authenticated(), c.logged);
      EXPECT_EQ(s.engine.activeSceneIndex(), 0);
      double loadedAt = s.RunUntilMenu(20.0);
      EXPECT_EQ(s.engine.activeSceneIndex(), 1) << GameServices::NameOf(c.mode);
      // Measured from the answer, not from the scene start: with a delay of 0.5 the menu comes at
      // about 3.5 s. A refused sign-in waits just as long as a granted one.
      EXPECT_NEAR(loadedAt - answeredAt, 3.0, 1e-4) << GameServices::NameOf(c.mode) << " " << answer;
      EXPECT_EQ(s.menuLoads, 1);
    }
  }
}

TEST(SceneFlow, NoAnswerNoMenu) {
  Startup s;
  GameServices::Configure(GameServices::Mode::NeverAnswer);
  s.engine.LoadSceneNow(0);
  // Ten seconds, well past the three after which an answered sign-in would have loaded the menu.
  s.Frames(600);
  EXPECT_EQ(s.engine.activeSceneIndex(), 0);
  EXPECT_FALSE(GlobalSettings::_isLogged);
}

TEST(SceneFlow, AnAnswerAfterTheStartupSceneIsGoneIsIgnored) {
  Startup s;
  GameServices::SetAnswerDelay(1.0);
  s.engine.LoadSceneNow(0);
  s.Frames(2);
  s.engine.LoadSceneNow(1);  // left before the answer
  // Six seconds cover the rest of the one-second answer delay and the three-second wait, so a load
  // scheduled by the late answer would have shown up.
  s.Frames(6 * 60);
  EXPECT_EQ(GameServices::pending(), 0u);
  EXPECT_FALSE(GlobalSettings::_isLogged);
  // The one load counted is the test's own call above.
  EXPECT_EQ(s.menuLoads, 1) << "no second load from the gone scene";
}

TEST(SceneFlow, ASecondSignInPromptsNoMoreAndEachRequestAnswersOnce) {
  Startup s;
  GameServices::SetAnswerDelay(0.0);
  s.engine.LoadSceneNow(0);
  auto* services = s.engine.FindObjectOfType<GoogleServices>();
  ASSERT_NE(services, nullptr);
  // The scene has already asked once while loading, so this is the second request; it is counted
  // as a sign-in but must not prompt again.
  services->SignIn();
  EXPECT_EQ(GameServices::counters().signIns, 2);
  EXPECT_EQ(GameServices::counters().prompts, 1);
  s.Frames(1);
  EXPECT_EQ(GameServices::pending(), 0u);
  // Two answers, two scheduled loads; the first load ends the scene and the second with it.
  EXPECT_GT(s.RunUntilMenu(20.0), 3.0);
  // Five more seconds give the second scheduled load time to happen if it had outlived its scene.
  s.Frames(300);
  EXPECT_EQ(s.menuLoads, 1);
}

TEST(GameServicesProvider, AnswersOnTheMainThreadAfterItsDelay) {
  GameServices::Reset();
  Engine engine;
  engine.RegisterScene(0, [](Engine&) {});
  engine.LoadSceneNow(0);
  GameServices::SetAnswerDelay(0.25);
  int answers = 0;
  // Starts as true so that the false expected below can only come from the answer.
  bool result = true;
  GameServices::Authenticate(SignInInteractivity::NoPrompt, [&](bool ok) {
    ++answers;
    result = ok;
  });
  EXPECT_EQ(answers, 0) << "never during the request";
  // Fourteen frames make about 0.233 s, short of the 0.25 s delay; the fifteenth reaches it.
  for (int i = 0; i < 14; ++i) engine.RunFrame(kDt);
  EXPECT_EQ(answers, 0);
  engine.RunFrame(kDt);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(result) << "not initialised: a failure";
  EXPECT_EQ(GameServices::counters().prompts, 0);
  // One more second shows that an answer is delivered once and not repeated.
  for (int i = 0; i < 60; ++i) engine.RunFrame(kDt);
  EXPECT_EQ(answers, 1);

  // The provider's object outlives scene loads and keeps delivering.
  GameServices::InitializeInstance({});
  GameServices::Authenticate(SignInInteractivity::CanPromptAlways, [&](bool ok) {
    ++answers;
    result = ok;
  });
  // The scene is replaced while the answer is still outstanding, and the 20 frames after it, about
  // 0.33 s, cover the delay.
  engine.LoadSceneNow(0);
  for (int i = 0; i < 20; ++i) engine.RunFrame(kDt);
  EXPECT_EQ(answers, 2);
  EXPECT_TRUE(result);

  bool reported = false;
  GameServices::ReportProgress("first_car", 100.0, [&](bool ok) { reported = ok; });
  for (int i = 0; i < 20; ++i) engine.RunFrame(kDt);
  EXPECT_TRUE(reported);
  ASSERT_EQ(GameServices::reports().size(), 1u);
  EXPECT_EQ(GameServices::reports()[0].achievement, "first_car");
  GameServices::Reset();
}

TEST(GameServicesProvider, ModesByName) {
  GameServices::Reset();
  std::string error;
  for (GameServices::Mode m : {GameServices::Mode::Succeed, GameServices::Mode::Fail, GameServices::Mode::NeverAnswer}) {
    // NameOf and ApplyOption must agree: the name given for a mode has to select that same mode
    // again.
    ASSERT_TRUE(GameServices::ApplyOption(GameServices::NameOf(m), error));
    EXPECT_EQ(GameServices::mode(), m);
  }
  EXPECT_FALSE(GameServices::ApplyOption("maybe", error));
  // The message for an unknown name has to list the accepted ones; one of them stands for the
  // list.
  EXPECT_NE(error.find("never-answer"), std::string::npos);
  GameServices::Reset();
  // The loop ended on NeverAnswer, so Succeed here shows that Reset restores the mode.
  EXPECT_EQ(GameServices::mode(), GameServices::Mode::Succeed);
}

}  // namespace
}  // namespace sky
