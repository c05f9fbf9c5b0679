/*
 * Checks decorative components that work on their own object: one turns its node each frame, one
 * aims a line at a target and stretches its texture, one starts an animation at a phase of its
 * own. Each scene is small enough for the expected rotation, length or phase range to be worked
 * out by hand. The tests also cover a missing target, a destroyed one and a missing animator,
 * where nothing may change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "race/world/AutoRotate.h"
#include "race/world/LineRenderControl.h"
#include "race/world/RandAnimations.h"

namespace sky {
namespace {

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. Both inputs must have unit length. The dot product is the cosine of half the angle
// between them, so the margin of 5e-7 allows about 0.11 degrees.
bool Near(const Quat& a, const Quat& b) { return std::fabs(Quat::Dot(a, b)) >= 1.0f - 5e-7f; }

// --- AutoRotate -------------------------------------------------------------------------

TEST(AutoRotate, SpinsAboutTheChosenOwnAxesAtSpeedDegreesPerSecond) {
  struct Case {
    bool x, y, z;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false},
                        {false, false, true}, {true, false, true}, {false, false, false}};
  for (const Case& c : cases) {
    // Each case gets a new engine, so it begins from the same start rotation.
    Engine engine;
    AutoRotate* spin = nullptr;
    // The 30 degree tilt sets the node's own x and z axes apart from the world's, so turning about
    // the wrong ones would be noticed.
    const Quat start = Quat::Euler(0, 30, 0);
    engine.RegisterScene(2, [&](Engine& e) {
      GameObject* o = e.CreateObject("prop");
      o->transform().SetLocalRotation(start);
      spin = o->AddComponent<AutoRotate>();
      spin->Speed = 90.0f;
      spin->RotateOnX = c.x;
      spin->RotateOnY = c.y;
      spin->RotateOnZ = c.z;
    });
    engine.LoadSceneNow(2);
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);  // 0.5 s
    // Each frame turns by 1.5 degrees on every chosen axis, about the node's own axes.
    const Quat step = Quat::Euler(c.x ? 1.5f : 0.0f, c.y ? 1.5f : 0.0f, c.z ? 1.5f : 0.0f);
    Quat expected = start;
    // Multiplying on the right turns about the node's own axes. Turns about different axes do not
    // commute, so on several axes 30 steps of 1.5 degrees are not the same as one 45 degree Euler
    // turn.
    for (int i = 0; i < 30; ++i) expected = expected * step;
    EXPECT_TRUE(Near(spin->transform().localRotation(), expected)) << c.x << c.y << c.z;
  }
}

TEST(AutoRotate, SingleAxisTurnsSpeedTimesElapsedTime) {
  Engine engine;
  AutoRotate* spin = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    spin = e.CreateObject("prop")->AddComponent<AutoRotate>();
    spin->RotateOnX = false;
    spin->RotateOnZ = false;  // Speed stays at its default of 5 degrees per second
  });
  engine.LoadSceneNow(2);
  for (int i = 0; i < 40; ++i) engine.RunFrame(0.1f);  // 4 s
  // 5 degrees per second for 4 s make 20 degrees.
  EXPECT_NEAR(spin->transform().localEulerAngles().y, 20.0f, 1e-3f);
  // Frames keep running at time scale 0, but the scaled frame time is 0.
  engine.SetTimeScale(0.0f);
  for (int i = 0; i < 40; ++i) engine.RunFrame(0.1f);
  EXPECT_NEAR(spin->transform().localEulerAngles().y, 20.0f, 1e-3f) << "no spin while time stands still";
}

// --- LineRenderControl ------------------------------------------------------------------

struct BeamFixture : ::testing::Test {
  Engine engine;
  Material beam{"beam", ShaderKind::Additive};
  Material other{"other", ShaderKind::Additive};
  LineRenderer* line = nullptr;
  LineRenderControl* control = nullptr;
  GameObject* target = nullptr;
  void SetUp() override {
    engine.RegisterScene(2, [&](Engine& e) {
      GameObject* from = e.CreateObject("from");
      from->transform().SetPosition({1, 2, 3});
      line = from->AddComponent<LineRenderer>();
      // With points in the node's own space the line simply runs along local z, and turning the
      // node aims it.
      line->useWorldSpace = false;
      // A different material to begin with shows whether the control has put its own one in place.
      line->SetMaterial(&other);
      control = from->AddComponent<LineRenderControl>();
      control->mat = &beam;
      target = e.CreateObject("to");
      control->target = target;
    });
    engine.LoadSceneNow(2);
  }
};

TEST_F(BeamFixture, LineReachesTheTargetAndStretchesItsTexture) {
  struct Case {
    Vec3 target;
    float distance;
    Vec3 forward;
  };
  // Distances are measured from (1, 2, 3). The first offset is (3, 0, 4), with length 5 and
  // direction (3/5, 0, 4/5) = (0.6, 0, 0.8).
  const Case cases[] = {{{4, 2, 7}, 5.0f, {0.6f, 0, 0.8f}},
                        {{1, 2, -9}, 12.0f, {0, 0, -1}},
                        {{-1, 2, 3}, 2.0f, {-1, 0, 0}}};
  for (const Case& c : cases) {
    target->transform().SetPosition(c.target);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(control->lR, line);
    EXPECT_EQ(control->rend, line);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(line->GetPosition(0).ExactlyEquals(Vec3{}));
    EXPECT_NEAR(line->GetPosition(1).z, c.distance, 1e-4f);
    EXPECT_FLOAT_EQ(line->GetPosition(1).x, 0.0f);
    // The texture repeats once per unit of length, so its pattern keeps its size however far away
    // the target is.
    Vec2 scale = beam.GetTextureScale("_DisTex");
    EXPECT_NEAR(scale.x, c.distance, 1e-4f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_EQ(line->sharedMaterial(), &beam);
    Vec3 f = control->transform().forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-4f);
    EXPECT_NEAR(f.y, c.forward.y, 1e-4f);
    EXPECT_NEAR(f.z, c.forward.z, 1e-4f);
    // The far end, taken through the node, is the target.
    Vec3 end = control->transform().TransformPoint(line->GetPosition(1));
    EXPECT_NEAR(Vec3::Distance(end, c.target), 0.0f, 1e-3f);
  }
}

TEST_F(BeamFixture, WithoutATargetNothingChanges) {
  // The target is taken away before the first frame. The material is still the old one afterwards,
  // so the control swaps it only while it has a target.
  control->target = ObjectRef{};
  const Quat before = control->transform().rotation();
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(line->sharedMaterial(), &other);
  EXPECT_FLOAT_EQ(line->GetPosition(1).z, 0.0f);
  EXPECT_TRUE(Near(control->transform().rotation(), before));
}

TEST_F(BeamFixture, DestroyedTargetLeavesTheLastReach) {
  target->transform().SetPosition({4, 2, 7});
  engine.RunFrame(1.0f / 60.0f);
  engine.Destroy(target);
  // Several frames, so that the ones after the destroy has taken effect are covered too.
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
  // Length 5 and forward z 0.8 are the values from the last frame with a target; the line does not
  // snap back to 0.
  EXPECT_NEAR(line->GetPosition(1).z, 5.0f, 1e-4f);
  EXPECT_NEAR(control->transform().forward().z, 0.8f, 1e-4f);
}

// --- RandAnimations ---------------------------------------------------------------------

TEST(RandAnimations, CopiesStartTheirDefaultStateAtDifferentPhases) {
  Engine engine;
  std::vector<Animator*> animators;
  engine.RegisterScene(2, [&](Engine& e) {
    for (int i = 0; i < 8; ++i) {
      GameObject* o = e.CreateObject("drone");
      auto* a = o->AddComponent<Animator>("Hover");
      a->stateLength = 2.0f;
      animators.push_back(a);
      o->AddComponent<RandAnimations>();
    }
  });
  engine.LoadSceneNow(2);
  std::vector<float> phases;
  for (Animator* a : animators) {
    EXPECT_EQ(a->stateName(), "Hover");
    EXPECT_GE(a->normalizedTime(), 0.0f);
    // A phase of 1 would be the start of the next loop, so the upper bound is excluded.
    EXPECT_LT(a->normalizedTime(), 1.0f);
    phases.push_back(a->normalizedTime());
  }
  // Sorting brings equal phases next to each other, which is where adjacent_find looks for them.
  std::sort(phases.begin(), phases.end());
  EXPECT_EQ(std::adjacent_find(phases.begin(), phases.end()), phases.end()) << "no two copies in step";
  // Distinct phases could still lie close together, so the eight copies must also spread over more
  // than 0.3 of a loop.
  EXPECT_GT(phases.back() - phases.front(), 0.3f);
}

TEST(RandAnimations, WithoutAnAnimatorDoesNothing) {
  Engine engine;
  RandAnimations* r = nullptr;
  engine.RegisterScene(2, [&](Engine& e) { r = e.CreateObject("bare")->AddComponent<RandAnimations>(); });
  engine.LoadSceneNow(2);
  engine.RunFrame(1.0f / 60.0f);
  // The missing Animator leaves the pointer null, and both the load and a frame get by without it.
  EXPECT_EQ(r->anim, nullptr);
}

}  // namespace
}  // namespace sky
