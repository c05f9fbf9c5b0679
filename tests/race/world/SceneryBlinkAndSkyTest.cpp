/*
 * Covers a sign that flips its texture offset on a timer and a sky that chooses a skybox material
 * and blends the fog between two colours in repeating cycles. Both follow engine time, so the
 * tests count frames of a fixed length, 1/60 s for the sign and 0.05 s for the sky. The colour
 * pair is chosen by the component, so expected fog colours are computed from the indices it
 * currently holds. Skybox and fog live in the global RenderSettings, which has to be reset between
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "race/world/DynamicSkybox.h"
#include "race/world/NeonSibgnsTile.h"

namespace sky {
namespace {

// Resets RenderSettings on both sides of a test, so neither an earlier test nor this one leaks a
// skybox or fog colour.
struct SceneFixture : ::testing::Test {
  Engine engine;
  void SetUp() override { RenderSettings::Reset(); }
  void TearDown() override { RenderSettings::Reset(); }
  // The scene is loaded before this returns, so builders may capture a test's locals by reference
  // and the pointers they fill can be used right after.
  void Scene(std::function<void(Engine&)> build) {
    engine.RegisterScene(2, std::move(build));
    engine.LoadSceneNow(2);
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
};

// --- NeonSibgnsTile ---------------------------------------------------------------------

struct SignFixture : SceneFixture {
  Material shared{"sign", ShaderKind::Additive};
  MeshRenderer* renderer = nullptr;
  NeonSibgnsTile* sign = nullptr;
  void SetUp() override {
    // The override replaces the base version, so the reset there has to be called by hand.
    SceneFixture::SetUp();
    Scene([this](Engine& e) {
      GameObject* o = e.CreateObject("sign");
      renderer = o->AddComponent<MeshRenderer>("quad", &shared);
      sign = o->AddComponent<NeonSibgnsTile>();
    });
  }
};

TEST_F(SignFixture, OffsetStartsAtOneThenAlternatesEveryTimer) {
  // At 60 frames a second a 1.4 s wait ends after exactly 84 frames.
  struct Case {
    int framesSoFar;
    float x;
  };
  // The cases sit on both sides of a flip: 84 / 60 = 1.4 s ends the first wait and 168 / 60 = 2.8
  // s the second.
  const Case cases[] = {{0, 1.0f}, {83, 1.0f}, {84, 0.495f}, {167, 0.495f}, {168, 1.0f}, {252, 0.495f}};
  int done = 0;
  for (const Case& c : cases) {
    // The counts run from the scene load and the scene is kept between cases, so only the
    // difference is played.
    Frames(c.framesSoFar - done, 1.0f / 60.0f);
    done = c.framesSoFar;
    ASSERT_NE(sign->_mat, nullptr);
    EXPECT_FLOAT_EQ(sign->_mat->mainTextureOffset().x, c.x) << "after " << c.framesSoFar << " frames";
    EXPECT_FLOAT_EQ(sign->_mat->mainTextureOffset().y, 1.0f);
  }
  EXPECT_EQ(engine.activeRoutineCount(), 1) << "each blink hands over to exactly one next blink";
}

TEST_F(SignFixture, BlinksOnTheRenderersOwnCopyNotTheSharedMaterial) {
  Frames(84, 1.0f / 60.0f);
  EXPECT_EQ(sign->_Render, renderer);
  EXPECT_EQ(sign->_mat, renderer->sharedMaterial());
  EXPECT_NE(sign->_mat, &shared);
  EXPECT_FLOAT_EQ(sign->_mat->mainTextureOffset().x, 0.495f);
  // Had the sign written to the shared material, every renderer using it would blink along.
  EXPECT_FLOAT_EQ(shared.mainTextureOffset().x, 0.0f);
}

TEST_F(SignFixture, AuthoredTimerAndTilesAreUsed) {
  // The routine started at load is still waiting on the default timer; left running, it would flip
  // the offset alongside the new one.
  sign->StopRoutine("ChangeNeon");
  sign->timer = 0.5f;
  sign->tile = {0.25f, 0.75f};
  // Index 0 shows the second tile value first, here 0.75, and the first value, 0.25, after one
  // wait.
  sign->index = 0;
  sign->StartRoutine(sign->ChangeNeon(), "ChangeNeon");
  // No frame has run yet: StartRoutine carries the routine up to its first wait at once.
  EXPECT_FLOAT_EQ(sign->_mat->mainTextureOffset().x, 0.75f);
  Frames(30, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(sign->_mat->mainTextureOffset().x, 0.25f);
}

TEST_F(SceneFixture, SignWithoutMeshRendererLogsAndStaysStill) {
  Log::StartCapture();
  NeonSibgnsTile* sign = nullptr;
  Scene([&](Engine& e) { sign = e.CreateObject("bare")->AddComponent<NeonSibgnsTile>(); });
  // 200 frames are about 3.3 s, enough for two waits of 1.4 s, so an unchanged index means that no
  // blink ran.
  Frames(200, 1.0f / 60.0f);
  std::string log = Log::StopCapture();
  EXPECT_EQ(sign->_mat, nullptr);
  EXPECT_EQ(sign->index, 0);
  EXPECT_NE(log.find("NeonSibgnsTile"), std::string::npos) << log;
}

// --- DynamicSkybox ----------------------------------------------------------------------

struct SkyFixture : SceneFixture {
  Material skyA{"skyA", ShaderKind::Skybox};
  Material skyB{"skyB", ShaderKind::Skybox};
  DynamicSkybox* sky = nullptr;
  void Build(std::vector<Color> colors, float speed = 1.0f, float journey = 15.0f) {
    Scene([&](Engine& e) {
      sky = e.CreateObject("sky")->AddComponent<DynamicSkybox>();
      sky->_skybox = {&skyA, &skyB};
      sky->_colors = std::move(colors);
      sky->speed = speed;
      sky->journeyLength = journey;
    });
  }
  // Looks the index up on each call, so after a restart it returns the new cycle's colour. The
  // colour list must not be empty.
  Color C() const { return sky->_colors[static_cast<size_t>(sky->indexC)]; }
  Color B() const { return sky->_colors[static_cast<size_t>(sky->indexB)]; }
};

TEST_F(SkyFixture, StartPicksASkyAndShowsTheFirstColour) {
  Build({Color::Red(), Color::Green(), Color::Blue()});
  EXPECT_TRUE(RenderSettings::skybox == &skyA || RenderSettings::skybox == &skyB);
  EXPECT_GE(sky->indexC, 0);
  EXPECT_LT(sky->indexC, 3);
  EXPECT_GE(sky->indexB, 0);
  EXPECT_LT(sky->indexB, 3);
  // The fog already has the first colour straight after loading, before any frame has run.
  EXPECT_TRUE(Color::Near(RenderSettings::fogColor, C()));
  EXPECT_FLOAT_EQ(sky->startTime, 0.0f);
}

TEST_F(SkyFixture, FogBlendsOverFifteenSecondsHoldsAndRestartsAtSixty) {
  // Two colours far apart; each blend point is checked against the pair the sky holds.
  Build({Color::Red(), Color::Blue(), Color::Green(), Color::White()});
  const float dt = 0.05f;
  struct Case {
    int frame;  // at 20 frames a second
    float blend;
  };
  // The blend is elapsed time over 15 s, capped at 1: frame 150 is 7.5 s and gives 0.5, frame 300
  // is 15 s and gives 1. It then holds until frame 1200.
  const Case cases[] = {{1, 0.05f / 15.0f}, {150, 7.5f / 15.0f}, {300, 1.0f}, {600, 1.0f}, {1199, 1.0f}};
  int done = 0;
  for (const Case& c : cases) {
    Frames(c.frame - done, dt);
    done = c.frame;
    Color expected = Color::Lerp(C(), B(), c.blend);
    EXPECT_TRUE(Color::Near(RenderSettings::fogColor, expected, 1e-3f)) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(sky->startTime, 0.0f);
  }
  Frames(1, dt);  // 60 s: a new cycle
  EXPECT_NEAR(sky->startTime, 60.0f, 1e-3f);
  EXPECT_TRUE(Color::Near(RenderSettings::fogColor, C()));
  // Blending now counts from the new startTime: 7.5 s into the second cycle the new pair is half
  // mixed.
  Frames(150, dt);
  EXPECT_TRUE(Color::Near(RenderSettings::fogColor, Color::Lerp(C(), B(), 0.5f), 1e-3f));
}

TEST_F(SkyFixture, NewCyclePicksFreshColourPairs) {
  Build({Color::Red(), Color::Blue(), Color::Green(), Color::White(), Color::Cyan(), Color::Magenta()});
  std::vector<int> pairs;
  for (int cycle = 0; cycle < 8; ++cycle) {
    // Packs both indices into one number, such as 3 and 5 into 35; with six colours no two pairs
    // share a value.
    pairs.push_back(sky->indexC * 10 + sky->indexB);
    Frames(1200, 0.05f);
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  // A pair may come up again, so the test asks only that the eight cycles do not all share one.
  EXPECT_GT(pairs.size(), 1u);
}

TEST_F(SkyFixture, SingleColourKeepsTheFogAndStillRestartsEverySixtySeconds) {
  const Color only{0.3f, 0.1f, 0.6f, 1.0f};
  Build({only});
  std::vector<float> restarts;
  float last = sky->startTime;
  for (int i = 0; i < 3700; ++i) {  // 185 s at 20 frames a second
    engine.RunFrame(0.05f);
    // With a tolerance of 0, blending a colour with itself must not even cause a rounding drift.
    ASSERT_TRUE(Color::Near(RenderSettings::fogColor, only, 0.0f)) << "frame " << i;
    if (sky->startTime != last) restarts.push_back(sky->startTime);
    last = sky->startTime;
  }
  // 185 s hold the restarts at 60, 120 and 180 s.
  ASSERT_EQ(restarts.size(), 3u);
  // The added frame times carry rounding errors, so a restart may fall one 0.05 s frame off.
  for (size_t k = 0; k < restarts.size(); ++k) EXPECT_NEAR(restarts[k], 60.0f * static_cast<float>(k + 1), 0.051f);
}

TEST(DynamicSkyboxCycle, LastsFourJourneysOverTheSpeed) {
  struct Case {
    float speed, journey, period;
  };
  // The period is 4 * journey / speed, for example 4 * 15 / 2 = 30 s and 4 * 10 / 0.5 = 80 s.
  for (const Case c : {Case{1, 15, 60}, Case{2, 15, 30}, Case{1, 5, 20}, Case{0.5f, 10, 80}}) {
    Engine engine;
    DynamicSkybox* sky = nullptr;
    engine.RegisterScene(2, [&](Engine& e) {
      sky = e.CreateObject("sky")->AddComponent<DynamicSkybox>();
      sky->_colors = {Color::Red()};
      sky->speed = c.speed;
      sky->journeyLength = c.journey;
    });
    engine.LoadSceneNow(2);
    int frames = 0;
    // startTime leaves 0 at the first restart. The limit of 5000 frames, 250 s, ends the loop if
    // none ever comes.
    while (sky->startTime == 0.0f && frames < 5000) {
      engine.RunFrame(0.05f);
      ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * 0.05f, c.period, 0.051f) << "speed " << c.speed << " journey " << c.journey;
  }
  // This test does not use the fixture, so it has to clear the global settings itself.
  RenderSettings::Reset();
}

TEST_F(SkyFixture, EmptyListsLeaveSkyAndFogAlone) {
  Material keep{"keep", ShaderKind::Skybox};
  // Set before the scene loads, so that a start which wrongly replaced the skybox would show up.
  RenderSettings::skybox = &keep;
  const Color fog = RenderSettings::fogColor;
  Scene([&](Engine& e) { sky = e.CreateObject("sky")->AddComponent<DynamicSkybox>(); });
  // 1300 frames are 65 s, just past the restart at 60 s.
  Frames(1300, 0.05f);
  EXPECT_EQ(RenderSettings::skybox, &keep);
  EXPECT_TRUE(Color::Near(RenderSettings::fogColor, fog, 0.0f));
  EXPECT_NEAR(sky->startTime, 60.0f, 0.051f) << "the cycle still runs";
}

TEST_F(SkyFixture, ZeroJourneyLengthShowsTheSecondColourWithoutDividingByZero) {
  Build({Color::Red(), Color::Blue()}, 1.0f, 0.0f);
  Frames(10, 0.05f);
  EXPECT_TRUE(Color::Near(RenderSettings::fogColor, B()));
  // Four journeys of length 0 would make a cycle of 0 s, yet the sky does not restart in any of
  // these frames.
  EXPECT_FLOAT_EQ(sky->startTime, 0.0f);
}

}  // namespace
}  // namespace sky
