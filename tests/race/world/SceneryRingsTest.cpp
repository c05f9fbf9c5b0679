/*
 * Steps two scene components by hand, frame by frame, and checks the rotations, timers and log
 * text they produce. One fixture puts a lone rotating object into scene 2; the other builds a
 * trigger sphere that is handed two such objects, plus three bodies that tests move in and out.
 * The fixture pointers stay null until LoadSceneNow has run the registered builder, so the scene
 * is loaded before they are touched. A test then changes a field or a position, runs a frame and
 * reads the result back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/world/RandomRotation.h"
#include "race/world/SphereTrigger.h"

namespace sky {
namespace {

// Same orientation (q and -q alike), to float rounding.
bool Near(const Quat& a, const Quat& b) { return std::fabs(Quat::Dot(a, b)) >= 1.0f - 5e-7f; }

// --- RandomRotation ---------------------------------------------------------------------

struct RingFixture : ::testing::Test {
  Engine engine;
  RandomRotation* ring = nullptr;
  void Build(float speed, std::vector<float> timers) {
    // The builder holds speed and timers by reference and moves timers away, so the scene has to
    // load before Build returns.
    engine.RegisterScene(2, [&](Engine& e) {
      ring = e.CreateObject("ring")->AddComponent<RandomRotation>();
      ring->_speed = {speed, speed, speed};  // every speed choice gives the same step
      ring->_timers = std::move(timers);
    });
    engine.LoadSceneNow(2);
  }
};

TEST_F(RingFixture, EachDirectionTurnsByItsOwnStep) {
  // One frame at 0.7 degrees: dir 0 turns (-x, -y, 0), dir 1 (-x, y, 0), dir 2 (x, y, x).
  struct Case {
    int dir;
    Vec3 euler;
  };
  // Angles read back in the range 0 to 360, so a turn of -0.7 shows as 359.3.
  const Case cases[] = {{0, {359.3f, 359.3f, 0.0f}}, {1, {359.3f, 0.7f, 0.0f}}, {2, {0.7f, 0.7f, 0.7f}}};
  // With a duration of 1000 seconds the ring makes no new pick during the test, so dir stays as
  // each case sets it.
  Build(0.7f, {1000.0f});
  for (const Case& c : cases) {
    ring->transform().SetLocalRotation(Quat::Identity());
    ring->dir = c.dir;
    engine.RunFrame(1.0f / 60.0f);
    Vec3 e = ring->transform().localEulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 1e-3f) << "dir " << c.dir;
    EXPECT_NEAR(e.y, c.euler.y, 1e-3f) << "dir " << c.dir;
    EXPECT_NEAR(e.z, c.euler.z, 1e-3f) << "dir " << c.dir;
  }
}

TEST_F(RingFixture, StepsComposeOnTheLocalOrientationPerFrameNotPerSecond) {
  Build(1.1f, {1000.0f});
  ring->dir = 1;
  // A tilted start makes the order of multiplication show; from identity, local and parent axes
  // would give the same turn.
  const Quat start = Quat::Euler(10, 20, 30);
  ring->transform().SetLocalRotation(start);
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60.0f);
  const Quat afterShortFrames = ring->transform().localRotation();
  ring->transform().SetLocalRotation(start);
  for (int i = 0; i < 10; ++i) engine.RunFrame(0.1f);  // six times longer frames, same turn
  EXPECT_TRUE(Near(ring->transform().localRotation(), afterShortFrames));
  Quat expected = start;
  // Direction 1 at speed 1.1 is (-1.1, 1.1, 0), and multiplying on the right turns about the
  // ring's own axes.
  for (int i = 0; i < 10; ++i) expected = expected * Quat::Euler(-1.1f, 1.1f, 0.0f);
  EXPECT_TRUE(Near(afterShortFrames, expected));
}

TEST_F(RingFixture, NewSpeedsAndDirectionOnlyAfterTheDurationIsExceeded) {
  Build(0.7f, {0.5f});
  ring->dir = 7;  // no value the ring picks itself, so a pick shows
  Log::StartCapture();
  // 0.125 and 0.5 are exact in binary, so four frames sum to exactly 0.5 and show that the
  // comparison is strict.
  for (int i = 0; i < 4; ++i) engine.RunFrame(0.125f);  // elapsed 0.5: not beyond it yet
  EXPECT_EQ(ring->dir, 7);
  EXPECT_FLOAT_EQ(ring->_Itimer, 0.5f);
  // The fifth frame reaches 0.625, which triggers the pick: the elapsed time returns to 0 and the
  // new duration is again 0.5, the only one in the list.
  engine.RunFrame(0.125f);
  std::string log = Log::StopCapture();
  EXPECT_GE(ring->dir, 0);
  EXPECT_LE(ring->dir, 2);
  EXPECT_FLOAT_EQ(ring->_Itimer, 0.0f);
  EXPECT_FLOAT_EQ(ring->_timer, 0.5f);
  EXPECT_EQ(log, std::to_string(ring->dir) + "\n");
}

TEST_F(RingFixture, StartPicksIndicesInsideTheLists) {
  engine.RegisterScene(2, [&](Engine& e) {
    for (int i = 0; i < 30; ++i) {
      auto* rr = e.CreateObject("ring")->AddComponent<RandomRotation>();
      rr->_timers = {1, 2, 3};
    }
  });
  engine.LoadSceneNow(2);
  std::vector<RandomRotation*> rings;
  engine.FindObjectsOfType(rings);
  ASSERT_EQ(rings.size(), 30u);
  bool sawDifferentSpeeds = false;
  for (RandomRotation* rr : rings) {
    EXPECT_GE(rr->_index, 0);
    EXPECT_LT(rr->_index, 3);
    EXPECT_GE(rr->_SpeedIndexX, 0);
    EXPECT_LT(rr->_SpeedIndexX, 3);
    EXPECT_GE(rr->_SpeedIndexY, 0);
    EXPECT_LT(rr->_SpeedIndexY, 3);
    // The first ring compares with itself and adds nothing. If three speeds were equally likely,
    // 30 equal picks would have a chance of only 3 to the power of -29.
    sawDifferentSpeeds |= rr->_SpeedIndexX != rings[0]->_SpeedIndexX;
  }
  EXPECT_TRUE(sawDifferentSpeeds);
}

TEST_F(RingFixture, NoDurationsKeepsTumblingAtTheStartSpeeds) {
  Build(0.7f, {});
  // Ten seconds pass with no duration to exceed. Each step turns about 0.99 degrees (0.7 on two
  // axes), so 100 steps go far beyond the 1 degree asked for.
  for (int i = 0; i < 100; ++i) engine.RunFrame(0.1f);
  EXPECT_GT(Quat::Angle(ring->transform().localRotation(), Quat::Identity()), 1.0f);
  EXPECT_EQ(ring->dir, 0);
}

// --- SphereTrigger ----------------------------------------------------------------------

// A trigger volume of radius 3 at the origin with two rings, and two bodies far away that
// the test moves in and out (kinematic, moved by code).
struct GateFixture : ::testing::Test {
  Engine engine;
  SphereTrigger* gate = nullptr;
  RandomRotation* rings[2] = {};
  GameObject* enemyA = nullptr;
  GameObject* enemyB = nullptr;
  GameObject* player = nullptr;

  GameObject* Body(Engine& e, const char* name, const char* tag) {
    GameObject* o = e.CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition({0, 0, 100});
    o->AddComponent<RigidBody>(1.0f, false, true);
    o->AddComponent<BoxCollider>(Vec3{2, 1, 4}, false);
    return o;
  }
  void SetUp() override {
    engine.RegisterScene(2, [&](Engine& e) {
      GameObject* g = e.CreateObject("gate");
      g->AddComponent<SphereCollider>(3.0f, true);
      gate = g->AddComponent<SphereTrigger>();
      for (auto*& r : rings) {
        GameObject* ring = e.CreateObject("ring", &g->transform());
        r = ring->AddComponent<RandomRotation>();
        r->_timers = {1000.0f};
        r->_speed = {1.1f, 1.1f, 1.1f};
        // Both lists are filled in step, so one index means the same ring in each: its component
        // in _RR, its transform in _circles.
        gate->_RR.push_back(r);
        gate->_circles.push_back(&ring->transform());
      }
      enemyA = Body(e, "enemyA", "Enemy");
      enemyB = Body(e, "enemyB", "Enemy");
      player = Body(e, "player", "Player");
    });
    engine.LoadSceneNow(2);
    // One physics step per frame.
    for (int i = 0; i < 30; ++i) Step();
  }
  void Step() { engine.RunFrame(Time::kFixedDeltaTime); }
  void MoveIn(GameObject* o) { o->transform().SetPosition({0, 0, 0}); }
  void MoveOut(GameObject* o) { o->transform().SetPosition({0, 0, 100}); }
  Quat Ring(int i) const { return rings[i]->transform().rotation(); }
  bool Tumbling() const { return rings[0]->enabled() && rings[1]->enabled(); }
  // Runs a step and tells whether ring 0 turned by its own tumbling step.
  bool TumbledOneStep() {
    Quat before = Ring(0);
    Step();
    // Every speed choice is 1.1, so the expected step does not depend on which indices were
    // picked; the right-hand product applies it in the ring's own axes.
    return Near(Ring(0), before * RandomRotation::Step(rings[0]->dir, 1.1f, 1.1f));
  }
};

TEST_F(GateFixture, RingsTumbleWhileTheVolumeIsEmpty) {
  EXPECT_TRUE(Tumbling());
  EXPECT_TRUE(TumbledOneStep());
  // A step at 1.1 on two axes turns about 1.56 degrees, so the 30 steps of SetUp alone give about
  // 47.
  EXPECT_GT(Quat::Angle(Ring(0), Quat::Identity()), 10.0f);
}

TEST_F(GateFixture, EnemyInsideFreezesRingsAndEasesThemToIdentityThreePercentPerStep) {
  MoveIn(enemyA);
  const Quat atEnter = Ring(0);
  Step();  // the enter: tumbling stops before this frame's ring step
  EXPECT_FALSE(Tumbling());
  // Neither a tumbling step nor an easing step happens on the frame of the enter.
  EXPECT_TRUE(Near(Ring(0), atEnter));
  for (int step = 0; step < 60; ++step) {
    const Quat before[2] = {Ring(0), Ring(1)};
    const float angleBefore = Quat::Angle(before[0], Quat::Identity());
    Step();  // one stay per step
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(Near(Ring(i), Quat::Lerp(before[i], Quat::Identity(), 0.03f))) << "step " << step;
    }
    const float angleAfter = Quat::Angle(Ring(0), Quat::Identity());
    // Close to zero the measured angle is mostly rounding, and at large angles a linear blend no
    // longer takes an even share.
    if (angleBefore > 0.5f && angleBefore < 60.0f) {
      // For moderate angles the blend takes close to 3 % of what remains.
      EXPECT_NEAR(angleAfter / angleBefore, 0.97f, 0.01f) << "step " << step;
    }
  }
  // After 360 easing steps 0.97 to the power of 360, about 0.000017, is left: roughly 0.0008
  // degrees of a start near 47.
  for (int step = 0; step < 300; ++step) Step();
  EXPECT_LT(Quat::Angle(Ring(0), Quat::Identity()), 0.01f);
  EXPECT_LT(Quat::Angle(Ring(1), Quat::Identity()), 0.01f);
}

TEST_F(GateFixture, RingsTumbleAgainWhenTheEnemyLeaves) {
  MoveIn(enemyA);
  // One enter and 19 easing steps leave the rings part of the way to identity, so tumbling has to
  // resume from there.
  for (int i = 0; i < 20; ++i) Step();
  MoveOut(enemyA);
  Step();  // the exit
  EXPECT_TRUE(Tumbling());
  EXPECT_TRUE(TumbledOneStep());
}

TEST_F(GateFixture, OnlyEnemiesFreezeTheRings) {
  MoveIn(player);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(Tumbling());
  EXPECT_TRUE(TumbledOneStep());
}

TEST_F(GateFixture, RingsWaitForTheLastOfSeveralEnemies) {
  MoveIn(enemyA);
  MoveIn(enemyB);
  Step();
  EXPECT_EQ(gate->enemiesInside(), 2);
  MoveOut(enemyA);
  Step();
  EXPECT_FALSE(Tumbling()) << "one enemy is still inside";
  MoveOut(enemyB);
  Step();
  EXPECT_TRUE(Tumbling());
  EXPECT_EQ(gate->enemiesInside(), 0);
}

TEST_F(GateFixture, EnemyDeactivatedOrDestroyedInsideDoesNotFreezeRingsForever) {
  struct Case {
    const char* how;
    std::function<void(Engine&, GameObject*)> remove;
  };
  const Case cases[] = {{"deactivated", [](Engine&, GameObject* o) { o->SetActive(false); }},
                        {"destroyed", [](Engine& e, GameObject* o) { e.Destroy(o); }}};
  GameObject* enemies[] = {enemyA, enemyB};
  for (int k = 0; k < 2; ++k) {
    MoveIn(enemies[k]);
    Step();
    ASSERT_FALSE(Tumbling()) << cases[k].how;
    cases[k].remove(engine, enemies[k]);
    Step();  // the object leaves the world without an exit
    Step();  // the volume notices at its next step
    EXPECT_TRUE(Tumbling()) << cases[k].how;
    EXPECT_EQ(gate->enemiesInside(), 0) << cases[k].how;
  }
}

TEST_F(GateFixture, DeactivatingTheVolumeForgetsWhoWasInside) {
  MoveIn(enemyA);
  Step();
  ASSERT_FALSE(Tumbling());
  gate->gameObject().SetActive(false);
  // The enemy leaves while the volume is off, so no exit can be counted on to clear it;
  // deactivation itself has to reset the count.
  MoveOut(enemyA);
  Step();
  gate->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(gate->enemiesInside(), 0);
  EXPECT_TRUE(Tumbling());
}

}  // namespace
}  // namespace sky
