/*
 * Checks everything in the engine that depends on time: delayed and repeating calls, coroutine
 * waits, the time scale and the fixed physics step, plus the seeded random generator. The fixture
 * loads a one-object scene whose Ticker counts what reached it, and Run advances the clock in
 * frames of 1/60 s unless told otherwise. Tests therefore state times as frame counts, for example
 * 30 frames for half a second.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace sky {
namespace {

class Ticker : public Component {
 public:
  Ticker() {
    // Invoke and InvokeRepeating find the operation by this name. A name that was never registered
    // queues no call at all.
    RegisterOperation("Tick", [this] { ++ticks; });
  }
  Routine CountEvery(float seconds) {
    while (true) {
      // The count rises only after a wait has ended, so starting the routine adds nothing. The
      // loop has no exit: it runs until the routine is stopped from outside.
      co_await WaitSeconds{seconds};
      ++routineSteps;
    }
  }
  Routine CountFrames() {
    while (true) {
      co_await NextFrame{};
      ++frames;
    }
  }
  int ticks = 0;
  int routineSteps = 0;
  int frames = 0;
};

struct TimeFixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine
  Engine engine;
  Ticker* ticker = nullptr;
  void SetUp() override {
    engine.RegisterScene(0, [this](Engine& e) { ticker = e.CreateObject("t")->AddComponent<Ticker>(); });
    engine.LoadSceneNow(0);
  }
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
  }
};

TEST_F(TimeFixture, DelayedCallRunsOnceAfterItsDelay) {
  ticker->Invoke("Tick", 0.5f);
  // 29 frames make about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
  Run(29);
  EXPECT_EQ(ticker->ticks, 0);
  Run(1);
  EXPECT_EQ(ticker->ticks, 1);
  Run(60);
  EXPECT_EQ(ticker->ticks, 1);
  EXPECT_FALSE(ticker->IsInvoking("Tick"));
}

TEST_F(TimeFixture, RepeatingCallKeepsItsRateAndCanBeCancelled) {
  ticker->InvokeRepeating("Tick", 1.0f, 0.25f);
  // The first call is due at 1 s, in frame 60. Then one comes every 0.25 s, or 15 frames: 75, 90,
  // 105 and 120, which makes five by the end of the second run.
  Run(60);
  EXPECT_EQ(ticker->ticks, 1);
  Run(60);
  EXPECT_EQ(ticker->ticks, 5);
  ticker->CancelInvoke("Tick");
  Run(60);
  EXPECT_EQ(ticker->ticks, 5);
}

TEST_F(TimeFixture, UnknownOperationIsLoggedAndIgnored) {
  ticker->Invoke("NoSuchThing", 0.1f);
  EXPECT_EQ(engine.pendingCallCount(), 0);
}

TEST_F(TimeFixture, DeactivationStopsRoutinesButNotDelayedCalls) {
  ticker->StartRoutine(ticker->CountEvery(0.1f), "count");
  ticker->Invoke("Tick", 0.5f);
  // 12 frames are 0.2 s, enough for two waits of 0.1 s.
  Run(12);
  EXPECT_EQ(ticker->routineSteps, 2);
  ticker->gameObject().SetActive(false);
  Run(60);
  EXPECT_EQ(ticker->routineSteps, 2);
  // The call was due at 0.5 s, which falls while the object is inactive, and it ran all the same.
  // The routine was ended for good, not paused.
  EXPECT_EQ(ticker->ticks, 1);
  EXPECT_EQ(engine.activeRoutineCount(), 0);
}

TEST_F(TimeFixture, DisablingTheComponentKeepsItsRoutines) {
  ticker->StartRoutine(ticker->CountEvery(0.1f));
  ticker->SetEnabled(false);
  Run(30);
  // Half a second holds five waits of 0.1 s. Only deactivating the object ends routines, not
  // disabling the component.
  EXPECT_EQ(ticker->routineSteps, 5);
}

TEST_F(TimeFixture, StopByNameEndsOnlyThatName) {
  ticker->StartRoutine(ticker->CountEvery(0.1f), "a");
  ticker->StartRoutine(ticker->CountFrames(), "b");
  ticker->StopRoutine("a");
  Run(30);
  EXPECT_EQ(ticker->routineSteps, 0);
  EXPECT_EQ(ticker->frames, 30);
}

TEST_F(TimeFixture, OneFrameWaitResumesInTheNextFrame) {
  ticker->StartRoutine(ticker->CountFrames());
  // Starting runs the routine no further than its first wait; each RunFrame then resumes it once.
  EXPECT_EQ(ticker->frames, 0);
  Run(1);
  EXPECT_EQ(ticker->frames, 1);
  Run(3);
  EXPECT_EQ(ticker->frames, 4);
}

TEST_F(TimeFixture, TimeScaleZeroFreezesWaitsCallsAndPhysics) {
  auto* rec = ticker->gameObject().AddComponent<test::Recorder>(&journal, "r");
  Run(1);
  ticker->StartRoutine(ticker->CountEvery(0.1f));
  ticker->Invoke("Tick", 0.1f);
  int stepsBefore = rec->physicsSteps;
  engine.SetTimeScale(0.0f);
  Run(120);
  EXPECT_EQ(ticker->routineSteps, 0);
  EXPECT_EQ(ticker->ticks, 0);
  EXPECT_EQ(rec->physicsSteps, stepsBefore);
  EXPECT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_GT(engine.time().unscaledDeltaTime, 0.0f);
  engine.SetTimeScale(1.0f);
  // 7 frames are about 0.117 s: past the 0.1 s wait but short of a second one. Had the 120 frozen
  // frames counted, the routine would have advanced during them.
  Run(7);
  EXPECT_EQ(ticker->routineSteps, 1);
  EXPECT_EQ(ticker->ticks, 1);
  EXPECT_GT(rec->physicsSteps, stepsBefore);
}

// One row of the step table. Steps are 0.02 s long and time left over is carried to the next
// frame: 60 frames of 1/60 s add up to 1 s and give 50 steps, though no single frame lasts a full
// step. Two frames of 0.5 s must also give 50, so no steps are dropped in long frames.
struct StepCase {
  float frameDt;
  int frames;
  int expectedSteps;
};

class PhysicsStepCount : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepCount, FixedStepsFollowAccumulatedTime) {
  const StepCase& c = GetParam();
  std::vector<std::string> journal;
  Engine engine;
  test::Recorder* rec = nullptr;
  engine.RegisterScene(0, [&](Engine& e) { rec = e.CreateObject("r")->AddComponent<test::Recorder>(&journal, "r"); });
  engine.LoadSceneNow(0);
  for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.frameDt);
  EXPECT_EQ(rec->physicsSteps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(FrameDurations, PhysicsStepCount,
                         ::testing::Values(StepCase{0.01f, 1, 0},        // short frame: no step yet
                                           StepCase{0.01f, 2, 1},        // two short frames make one
                                           StepCase{1.0f / 60.0f, 60, 50},  // 60 fps for one second
                                           StepCase{0.02f, 10, 10},      // one per frame
                                           StepCase{0.1f, 1, 5},         // a long frame runs several
                                           StepCase{0.5f, 2, 50}));

TEST(EngineRandom, IntRangeExcludesTopAndFloatRangeIncludesEnds) {
  Random r(7);
  bool sawTopMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    // Integer arguments pick the overload that leaves out the top, so 2 is the largest value; the
    // float one below may return either end.
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawTopMinusOne |= v == 2;
    float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawTopMinusOne);
  // Equal seeds must give equal sequences.
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

}  // namespace
}  // namespace sky
