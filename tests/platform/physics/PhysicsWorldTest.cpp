/*
 * Drives a real PhysicsWorld through its public calls and compares the outcome with values worked
 * out by hand. A test creates colliders from the small description helpers, changes them through
 * their handles, calls Step, then reads poses, velocities and the events of that latest step.
 * Events are compared mostly as short strings of letters, and in them the side with the lower user
 * data comes first, so the user numbers chosen in a test decide which collider is a and which is
 * b. Worlds are not shared between tests.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

// The expected step numbers and velocities are worked out for this step length; changing it moves,
// for example, the enter and exit steps of the trigger flight.
constexpr float kDt = 0.02f;

// The body kind is left at its default, which gives a collider without a rigid body: it pairs with
// a body but not with another box of this sort.
ColliderDesc TriggerBox(Vec3 size, uint64_t user) {
  ColliderDesc d;
  d.size = size;
  d.isTrigger = true;
  d.userData = user;
  return d;
}

ColliderDesc SolidBox(Vec3 size, uint64_t user) {
  ColliderDesc d;
  d.size = size;
  d.userData = user;
  return d;
}

// Gravity is off unless asked for and angular drag is zero, so a velocity given to the ball stays
// as set and can be compared closely.
ColliderDesc Ball(uint64_t user, float radius = 0.5f, bool gravity = false) {
  ColliderDesc d;
  d.shape = ShapeType::Sphere;
  d.radius = radius;
  d.kind = BodyKind::Dynamic;
  d.useGravity = gravity;
  d.angularDrag = 0.0f;
  d.userData = user;
  return d;
}

// One letter per event of a step: E(nter), S(tay), X (exit); steps joined by '|', quiet steps as '.'.
std::string Kinds(const std::vector<PairEvent>& events) {
  std::string s;
  for (const PairEvent& e : events) s += e.kind == PairEvent::Enter ? 'E' : e.kind == PairEvent::Stay ? 'S' : 'X';
  // A quiet step still yields one character, so while no step has more than one event, an index
  // into the joined trace is the step number.
  return s.empty() ? "." : s;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The trace must be quiet steps, one enter, unbroken stays, one exit and quiet steps again.
// Comparing the whole string also catches a contact that flickers or a second entry.
TEST(PhysicsWorldTest, BallFlyingThroughTriggerEntersStaysAndExits) {
  PhysicsWorld world;
  world.Create(TriggerBox({2, 2, 2}, 7), {0, 0, 5}, Quat::Identity());
  ColliderId ball = world.Create(Ball(3), {0, 0, 0}, Quat::Identity());
  world.SetVelocity(ball, {0, 0, 10});  // 0.2 per step: 35 steps from z 0 to 7

  std::string trace;
  for (int i = 0; i < 40; ++i) {
    world.Step(kDt);
    for (const PairEvent& e : world.Events()) {
      EXPECT_TRUE(e.trigger);
      EXPECT_EQ(e.a, 3u);  // sides ordered by user data
      EXPECT_EQ(e.b, 7u);
      EXPECT_EQ(e.colliderA, ball);
    }
    trace += Kinds(world.Events());
  }
  // The ball touches the box while its centre is in [3.5, 6.5]. Step i starts at z = 0.2·i and
  // reports the contacts of that pose: first touch in step 18 (z 3.6), last in step 32 (z 6.4).
  size_t enter = trace.find('E');
  size_t exit = trace.find('X');
  // Both positions must be valid before the slices below, as npos would make the lengths wrap
  // around and substr throw.
  ASSERT_NE(enter, std::string::npos);
  ASSERT_NE(exit, std::string::npos);
  EXPECT_EQ(trace.substr(0, enter), std::string(enter, '.'));
  EXPECT_EQ(trace.substr(enter + 1, exit - enter - 1), std::string(exit - enter - 1, 'S'));
  EXPECT_EQ(trace.substr(exit + 1), std::string(trace.size() - exit - 1, '.'));
  EXPECT_EQ(enter, 18u);
  // Step 33 starts at z 6.6, the first pose past 6.5, so the exit is reported one step after the
  // last touch.
  EXPECT_EQ(exit, 33u);
  // The trigger never pushed the ball.
  ExpectNear(world.GetVelocity(ball), {0, 0, 10}, 1e-4f);
  // 40 steps of 0.2 end at z 8.
  ExpectNear(world.GetPosition(ball), {0, 0, 8}, 1e-3f);
}

// The floor's top face is at y 0 and the ball starts with its lowest point at 0.5. Falling that
// far takes about 0.32 s, or 16 steps, which leaves well over 100 of the 150 steps for settling
// and resting.
TEST(PhysicsWorldTest, DynamicBodyRestsOnStaticBoxAndReportsSolidContact) {
  PhysicsWorld world;
  world.Create(SolidBox({10, 1, 10}, 1), {0, -0.5f, 0}, Quat::Identity());
  ColliderId ball = world.Create(Ball(2, 0.5f, true), {0, 1.0f, 0}, Quat::Identity());

  bool entered = false;
  int stays = 0;
  for (int i = 0; i < 150; ++i) {
    world.Step(kDt);
    for (const PairEvent& e : world.Events()) {
      EXPECT_FALSE(e.trigger);
      EXPECT_TRUE(e.dynamic);
      // An exit would mean that the ball bounced clear or that the resting contact was lost for a
      // step.
      EXPECT_NE(e.kind, PairEvent::Exit);
      if (e.kind == PairEvent::Enter) entered = true;
      if (e.kind == PairEvent::Stay) ++stays;
    }
  }
  EXPECT_TRUE(entered);
  EXPECT_GT(stays, 50);
  // Resting on the top face (y = 0) instead of falling through.
  EXPECT_NEAR(world.GetPosition(ball).y, 0.5f, 0.05f);
  EXPECT_NEAR(world.GetVelocity(ball).y, 0.0f, 0.05f);
  // Events holds the last step only; a resting contact must still be reported there, and the reads
  // of element 0 below depend on it.
  ASSERT_FALSE(world.Events().empty());
  EXPECT_NEAR(world.Events()[0].point.y, 0.0f, 0.05f);
  // User data 1 sorts the box to side a and the ball to side b, so the normal of y -1 points down,
  // from the ball to the box.
  EXPECT_NEAR(world.Events()[0].normal.y, -1.0f, 0.01f);  // from the box (b) toward the ball (a)
}

TEST(PhysicsWorldTest, VelocityIsKeptAndIntegratedEachStep) {
  PhysicsWorld world;
  ColliderId ball = world.Create(Ball(1), {1, 2, 3}, Quat::Identity());
  world.SetVelocity(ball, {3, -1, 10});
  for (int i = 0; i < 5; ++i) world.Step(kDt);
  ExpectNear(world.GetVelocity(ball), {3, -1, 10}, 1e-5f);
  // Five steps make 0.1 s, so the ball moves by a tenth of its velocity.
  ExpectNear(world.GetPosition(ball), {1 + 3 * 0.1f, 2 - 0.1f, 3 + 10 * 0.1f}, 1e-4f);
}

// Force is divided by mass and multiplied by the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves
// out the mass (10 * 0.02 = 0.2), Impulse leaves out the step (10 / 2 = 5), and VelocityChange
// leaves out both.
TEST(PhysicsWorldTest, ForceModesFollowMassAndStep) {
  struct Case {
    ForceMode mode;
    float expectedDv;
  };
  // Mass 2, a push of 10 along x, one step of 0.02.
  const Case cases[] = {
      {ForceMode::Force, 0.1f},
      {ForceMode::Acceleration, 0.2f},
      {ForceMode::Impulse, 5.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // A fresh world per mode keeps velocity left by one case out of the next.
    PhysicsWorld world;
    ColliderDesc d = Ball(1);
    d.mass = 2.0f;
    ColliderId ball = world.Create(d, {0, 0, 0}, Quat::Identity());
    world.AddForce(ball, {10, 0, 0}, c.mode);
    world.Step(kDt);
    EXPECT_NEAR(world.GetVelocity(ball).x, c.expectedDv, 1e-4f);
    // Forces are spent by the step: the next one adds nothing.
    world.Step(kDt);
    EXPECT_NEAR(world.GetVelocity(ball).x, c.expectedDv, 1e-4f);
  }
}

TEST(PhysicsWorldTest, RelativeForceFollowsTheBodyRotation) {
  PhysicsWorld world;
  ColliderDesc d = Ball(1);
  d.freezeRotation = true;
  // Turned 90 degrees about y: local forward (z) points along world +x.
  ColliderId ball = world.Create(d, {0, 0, 0}, Quat::Euler(0, 90, 0));
  world.AddRelativeForce(ball, {0, 0, 4}, ForceMode::VelocityChange);
  // Read without a Step: a velocity change shows at once.
  ExpectNear(world.GetVelocity(ball), {4, 0, 0}, 1e-4f);
  // The same vector given in world axes adds to z, which tells the two calls apart on a turned
  // body.
  world.AddForce(ball, {0, 0, 4}, ForceMode::VelocityChange);
  ExpectNear(world.GetVelocity(ball), {4, 0, 4}, 1e-4f);
}

TEST(PhysicsWorldTest, ForceAtPositionOffCentreSpinsTheBody) {
  PhysicsWorld world;
  // SolidBox alone has no rigid body, so the description is made dynamic here. Drag on the spin is
  // off and gravity is off, leaving the impulse as the only influence.
  ColliderId box = world.Create([] {
    ColliderDesc d = SolidBox({1, 1, 1}, 1);
    d.kind = BodyKind::Dynamic;
    d.useGravity = false;
    d.angularDrag = 0.0f;
    return d;
  }(), {0, 0, 0}, Quat::Identity());
  // Pushing +z at a point on +x turns the box about -y.
  world.AddForceAtPosition(box, {0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(world.GetVelocity(box).z, 1.0f, 1e-4f);
  // The torque is the offset crossed with the push: (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0). Only
  // the sign and a minimum size are checked, not the exact spin.
  EXPECT_LT(world.GetAngularVelocity(box).y, -0.1f);
  EXPECT_NEAR(world.GetAngularVelocity(box).x, 0.0f, 1e-5f);
}

TEST(PhysicsWorldTest, GravityActsOnlyOnBodiesThatUseIt) {
  PhysicsWorld world;
  ColliderId falling = world.Create(Ball(1, 0.5f, true), {0, 10, 0}, Quat::Identity());
  ColliderId floating = world.Create(Ball(2, 0.5f, false), {5, 10, 0}, Quat::Identity());
  world.Step(kDt);
  EXPECT_NEAR(world.GetVelocity(falling).y, -9.81f * kDt, 1e-4f);
  EXPECT_EQ(world.GetVelocity(floating).y, 0.0f);

  world.SetUseGravity(falling, false);
  world.SetUseGravity(floating, true);
  world.SetGravity({0, -20, 0});  // must not switch gravity back on for `falling`
  world.Step(kDt);
  // The first step left -9.81 * 0.02 = -0.1962, and with gravity off that speed is neither
  // increased nor taken back. The other ball starts from 0 and gains -20 * 0.02 = -0.4.
  EXPECT_NEAR(world.GetVelocity(falling).y, -9.81f * kDt, 1e-4f);
  EXPECT_NEAR(world.GetVelocity(floating).y, -20.0f * kDt, 1e-4f);
}

// The body is created dynamic with gravity and switched afterwards, so the test covers the change
// of kind in both directions, not just creation as kinematic.
TEST(PhysicsWorldTest, KinematicBodyIgnoresForcesPushesAndReportsOverlaps) {
  PhysicsWorld world;
  ColliderDesc d = Ball(1, 0.5f, true);
  ColliderId body = world.Create(d, {0, 0, 0}, Quat::Identity());
  ColliderId trigger = world.Create(TriggerBox({1, 1, 1}, 9), {0, 0, 5}, Quat::Identity());
  world.SetKinematic(body, true);
  EXPECT_TRUE(world.IsKinematic(body));
  world.SetVelocity(body, {0, 0, 50});
  world.AddForce(body, {0, 100, 0}, ForceMode::Acceleration);
  world.Step(kDt);
  ExpectNear(world.GetPosition(body), {0, 0, 0}, 1e-6f);  // no gravity, velocity or force

  // The trigger spans z 4.5 to 5.5, so the new centre at 4.8 lies inside it. A placed kinematic
  // body must report the overlap although no simulation moved it there.
  world.SetTransform(body, {0, 0, 4.8f}, Quat::Identity());
  world.Step(kDt);
  ASSERT_EQ(world.Events().size(), 1u);
  EXPECT_EQ(world.Events()[0].kind, PairEvent::Enter);
  EXPECT_EQ(world.Events()[0].colliderB, trigger);
  // Neither side is dynamic: one is kinematic now and the other has no body.
  EXPECT_FALSE(world.Events()[0].dynamic);

  // Back to dynamic: gravity and velocity apply again.
  world.SetKinematic(body, false);
  world.SetVelocity(body, {1, 0, 0});
  world.Step(kDt);
  // One step of gravity and nothing more. Had the acceleration of 100 applied while kinematic been
  // kept, it would add 2 here.
  EXPECT_NEAR(world.GetVelocity(body).y, -9.81f * kDt, 1e-4f);
  EXPECT_NEAR(world.GetPosition(body).x, 0.02f, 1e-4f);
}

TEST(PhysicsWorldTest, KinematicBodyPushesDynamicOneAside) {
  PhysicsWorld world;
  ColliderDesc wall = SolidBox({1, 4, 4}, 1);
  wall.kind = BodyKind::Kinematic;
  ColliderId pusher = world.Create(wall, {-2, 0, 0}, Quat::Identity());
  ColliderId ball = world.Create(Ball(2), {0, 0, 0}, Quat::Identity());
  for (int i = 0; i < 50; ++i) {
    // Placed before the step, 0.04 further on each pass, which amounts to 2 units per second. The
    // leading face is half a unit ahead of the centre and comes to the ball's near side at x -0.5
    // when i is 25.
    world.SetTransform(pusher, {-2.0f + 0.04f * i, 0, 0}, Quat::Identity());
    world.Step(kDt);
  }
  // The wall's face reached x = -0.54: the ball was pushed ahead of it, the wall was not stopped.
  EXPECT_GT(world.GetPosition(ball).x, -0.1f);
  // The last pass has i = 49, and -2 + 0.04 * 49 = -0.04: the kinematic wall ends exactly where it
  // was placed, whatever it ran into.
  EXPECT_NEAR(world.GetPosition(pusher).x, -0.04f, 1e-5f);
}

TEST(PhysicsWorldTest, InactiveColliderLeavesItsPairsAndTakesNoPart) {
  PhysicsWorld world;
  ColliderId trigger = world.Create(TriggerBox({4, 4, 4}, 5), {0, 0, 0}, Quat::Identity());
  ColliderId ball = world.Create(Ball(1), {0, 0, 0}, Quat::Identity());
  world.Step(kDt);
  ASSERT_EQ(Kinds(world.Events()), "E");

  world.SetActive(trigger, false);
  EXPECT_FALSE(world.IsActive(trigger));
  world.Step(kDt);
  // The exit comes from the next Step, not from SetActive itself, and is reported once.
  ASSERT_EQ(Kinds(world.Events()), "X");
  EXPECT_EQ(world.Events()[0].colliderB, trigger);
  world.Step(kDt);
  EXPECT_EQ(Kinds(world.Events()), ".");
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({1.5f, 10, 0}, Vec3::Down(), 20, hit, true));  // past the ball, through the box

  // An inactive body does not move either.
  world.SetActive(trigger, true);
  world.SetActive(ball, false);
  world.SetVelocity(ball, {0, 0, 5});
  world.Step(kDt);
  // The trigger is active again but its partner is not, and a pair needs both.
  EXPECT_EQ(Kinds(world.Events()), ".");
  ExpectNear(world.GetPosition(ball), {0, 0, 0}, 1e-6f);

  // Switched off and on again between two steps: the old pair exits, a new one enters.
  world.SetActive(ball, true);
  world.Step(kDt);
  ASSERT_EQ(Kinds(world.Events()), "E");
  world.SetActive(ball, false);
  world.SetActive(ball, true);
  world.Step(kDt);
  // The shapes overlap before and after, yet this is not a stay: switching off ends the pair even
  // when no step ran in between. The exit of the old pair comes before the enter of the new one.
  EXPECT_EQ(Kinds(world.Events()), "XE");
}

// A handle is a slot index with a generation. The index is reused after Destroy, so only the
// generation tells an old handle from the one now in the slot.
TEST(PhysicsWorldTest, DestroyedColliderIsGoneAndItsStaleHandleIsRejected) {
  PhysicsWorld world;
  ColliderId trigger = world.Create(TriggerBox({4, 4, 4}, 5), {0, 0, 0}, Quat::Identity());
  ColliderId ball = world.Create(Ball(1), {0, 0, 0}, Quat::Identity());
  world.Step(kDt);
  ASSERT_EQ(Kinds(world.Events()), "E");

  world.Destroy(ball);
  EXPECT_FALSE(world.IsAlive(ball));
  EXPECT_TRUE(world.IsAlive(trigger));
  EXPECT_EQ(world.ColliderCount(), 1u);
  // The slot is reused with a new generation; the old handle does not reach the new collider.
  ColliderId reused = world.Create(Ball(2), {50, 0, 0}, Quat::Identity());
  EXPECT_EQ(reused.index, ball.index);
  EXPECT_NE(reused.generation, ball.generation);
  EXPECT_FALSE(world.IsAlive(ball));
  // These three calls go through the old handle and must do nothing. The checks below would show
  // the new ball moved, sped up or destroyed if the index alone were used.
  world.SetVelocity(ball, {9, 9, 9});
  world.SetTransform(ball, {0, 0, 0}, Quat::Identity());
  world.Destroy(ball);
  EXPECT_TRUE(world.IsAlive(reused));
  ExpectNear(world.GetPosition(reused), {50, 0, 0}, 1e-6f);
  ExpectNear(world.GetVelocity(reused), {0, 0, 0}, 1e-6f);

  // The destroyed ball's pair exits in the next step, under its old handle.
  world.Step(kDt);
  ASSERT_EQ(Kinds(world.Events()), "X");
  // The event still carries the old handle and user data, though the slot already belongs to
  // another collider. That one sits at x 50, away from the trigger, and adds no event.
  EXPECT_EQ(world.Events()[0].colliderA, ball);
  EXPECT_EQ(world.Events()[0].a, 1u);

  EXPECT_FALSE(static_cast<bool>(ColliderId{}));
  EXPECT_FALSE(world.IsAlive(ColliderId{}));
}

TEST(PhysicsWorldTest, RaycastReportsClosestSolidHitAndSkipsTriggers) {
  PhysicsWorld world;
  world.Create(TriggerBox({2, 2, 2}, 1), {0, 0, 3}, Quat::Identity());
  ColliderId wall = world.Create(SolidBox({2, 2, 2}, 2), {0, 0, 10}, Quat::Identity());
  ColliderId ball = world.Create(Ball(3, 1.0f), {0, 0, 20}, Quat::Identity());

  RaycastHit hit;
  // The direction has length 2, but the distance is still in world units: the near face of the
  // wall is at z 9, so 9 and not 4.5. The trigger in front, from z 2 to 4, is passed over.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.userData, 2u);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  ExpectNear(hit.point, {0, 0, 9}, 1e-3f);
  ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);

  // The last argument lets triggers count, and the nearer trigger face at z 2 now wins.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, Vec3::Forward(), 100, hit, true));
  EXPECT_EQ(hit.userData, 1u);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);

  // 0.1 short of the wall's face at z 9.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::Forward(), 8.9f, hit));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::Back(), 100, hit, true));

  // A ray from inside a collider does not hit it; "no limit" still reaches far away.
  ASSERT_TRUE(world.Raycast({0, 0, 10}, Vec3::Forward(), 1e30f, hit));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  // A sphere is hit on its surface, off its axis too.
  ASSERT_TRUE(world.Raycast({0.6f, 0, 12}, Vec3::Forward(), 100, hit));
  // At x 0.6 on a sphere of radius 1 the surface lies sqrt(1 - 0.36) = 0.8 in front of the centre.
  EXPECT_NEAR(hit.point.z, 20.0f - 0.8f, 2e-3f);
}

TEST(PhysicsWorldTest, RaycastSeesBodiesWhereTheLastStepLeftThem) {
  PhysicsWorld world;
  ColliderId ball = world.Create(Ball(1), {0, 0, 0}, Quat::Identity());
  world.SetVelocity(ball, {0, 0, 100});
  for (int i = 0; i < 5; ++i) world.Step(kDt);  // now at z = 10
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 10, 10}, Vec3::Down(), 20, hit));
  // The ray comes down at z 10 from height 10 and meets the top of the ball at 0.5. At any older
  // pose of the ball it would miss.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST(PhysicsWorldTest, BoundsAndClosestPointsFollowShapeCentreAndRotation) {
  PhysicsWorld world;
  ColliderDesc box = SolidBox({2, 4, 6}, 1);
  box.center = {0, 1, 0};
  ColliderId turned = world.Create(box, {10, 0, 0}, Quat::Euler(0, 90, 0));
  Bounds b = world.GetBounds(turned);
  ExpectNear(b.center, {10, 1, 0}, 1e-4f);
  ExpectNear(b.extents, {3, 2, 1}, 1e-4f);  // x and z swap under the turn
  ExpectNear(world.ClosestPoint(turned, {20, 1, 0}), {13, 1, 0}, 1e-4f);
  // Outside on two axes, the point is clamped on both: the top is at 1 + 2 = 3 and the turned box
  // reaches only 1 along z.
  ExpectNear(world.ClosestPoint(turned, {10, 10, 5}), {10, 3, 1}, 1e-4f);
  Vec3 inside{10.5f, 1.5f, 0.2f};
  // Compared without a tolerance: a point inside must come back unchanged, with no rounding left
  // over from the turned frame.
  EXPECT_TRUE(world.ClosestPoint(turned, inside).ExactlyEquals(inside));

  ColliderDesc capsule;
  capsule.shape = ShapeType::Capsule;
  capsule.radius = 0.5f;
  capsule.height = 3.0f;
  ColliderId pill = world.Create(capsule, {0, 0, 0}, Quat::Identity());
  Bounds pb = world.GetBounds(pill);
  ExpectNear(pb.extents, {0.5f, 1.5f, 0.5f}, 1e-4f);
  ExpectNear(world.ClosestPoint(pill, {0, 5, 0}), {0, 1.5f, 0}, 1e-4f);
  ExpectNear(world.ClosestPoint(pill, {3, 0.5f, 0}), {0.5f, 0.5f, 0}, 1e-4f);

  ColliderId ball = world.Create(Ball(2, 2.0f), {0, 0, -10}, Quat::Identity());
  ExpectNear(world.ClosestPoint(ball, {0, 0, 0}), {0, 0, -8}, 1e-4f);
  ExpectNear(world.GetBounds(ball).extents, {2, 2, 2}, 1e-4f);
}

TEST(PhysicsWorldTest, TransformsAreThoseOfTheObjectNotTheShapeCentre) {
  PhysicsWorld world;
  ColliderDesc d = Ball(1);
  d.center = {0, 0, 1};
  Quat rot = Quat::Euler(0, 90, 0);
  ColliderId ball = world.Create(d, {5, 0, 0}, rot);
  ExpectNear(world.GetBounds(ball).center, {6, 0, 0}, 1e-4f);  // centre turned onto +x
  Vec3 pos;
  Quat back;
  world.GetTransform(ball, pos, back);
  ExpectNear(pos, {5, 0, 0}, 1e-5f);
  EXPECT_TRUE(back == rot);

  ColliderDesc bigger = d;
  bigger.radius = 1.0f;
  bigger.center = {0, 2, 0};
  world.SetShape(ball, bigger);
  ExpectNear(world.GetPosition(ball), {5, 0, 0}, 1e-5f);
  // SetShape replaces the centre offset as well as the size while the object stays at (5, 0, 0).
  // An offset along y is not affected by a turn about y.
  ExpectNear(world.GetBounds(ball).center, {5, 2, 0}, 1e-4f);
  ExpectNear(world.GetBounds(ball).extents, {1, 1, 1}, 1e-4f);
}

TEST(PhysicsWorldTest, ChangingTheTriggerFlagKeepsThePairGoing) {
  PhysicsWorld world;
  ColliderId box = world.Create(TriggerBox({4, 4, 4}, 2), {0, 0, 0}, Quat::Identity());
  ColliderId ball = world.Create(Ball(1), {0, 0, 0}, Quat::Identity());
  world.Step(kDt);
  ASSERT_EQ(Kinds(world.Events()), "E");
  ColliderDesc solid = SolidBox({4, 4, 4}, 2);
  world.SetShape(box, solid);
  world.Step(kDt);
  // A new shape with another trigger flag continues the pair as a stay, unlike switching a
  // collider off and on, which gives an exit and an enter.
  ASSERT_EQ(Kinds(world.Events()), "S");
  EXPECT_FALSE(world.Events()[0].trigger);
  (void)ball;
}

TEST(PhysicsWorldTest, CollidersWithoutRigidBodyNeverPair) {
  PhysicsWorld world;
  world.Create(TriggerBox({2, 2, 2}, 1), {0, 0, 0}, Quat::Identity());
  world.Create(TriggerBox({2, 2, 2}, 2), {0.5f, 0, 0}, Quat::Identity());
  world.Create(SolidBox({2, 2, 2}, 3), {0, 0.5f, 0}, Quat::Identity());
  ColliderId moved = world.Create(TriggerBox({2, 2, 2}, 4), {10, 0, 0}, Quat::Identity());
  // Moving a collider by hand into the others does not make it a body, so it still pairs with none
  // of them.
  world.SetTransform(moved, {0, 0, 0.5f}, Quat::Identity());
  for (int i = 0; i < 3; ++i) {
    world.Step(kDt);
    EXPECT_EQ(Kinds(world.Events()), ".");
  }
  // A collider on a body's child object counts as a rigid body and does pair.
  ColliderDesc child = TriggerBox({1, 1, 1}, 5);
  child.hasRigidBody = true;
  world.Create(child, {0, 0, 0}, Quat::Identity());
  world.Step(kDt);
  // One enter for each of the four older boxes against the new collider; among themselves those
  // four stay unpaired.
  EXPECT_EQ(Kinds(world.Events()), "EEEE");
}

// A dynamic ball inside a solid kinematic box would normally be pushed out and reported. The
// shared owner number suppresses both the events and the push.
TEST(PhysicsWorldTest, CollidersOfOneOwnerIgnoreEachOther) {
  PhysicsWorld world;
  ColliderDesc body = Ball(1);
  body.owner = 42;
  ColliderDesc part = SolidBox({1, 1, 1}, 2);
  part.kind = BodyKind::Kinematic;
  part.owner = 42;
  ColliderId ball = world.Create(body, {0, 0, 0}, Quat::Identity());
  world.Create(part, {0, 0, 0}, Quat::Identity());
  for (int i = 0; i < 5; ++i) {
    world.Step(kDt);
    EXPECT_EQ(Kinds(world.Events()), ".");
  }
  ExpectNear(world.GetPosition(ball), {0, 0, 0}, 1e-6f);  // not pushed out by its own part
}

TEST(PhysicsWorldTest, EventsOfAStepAreSortedByUserData) {
  PhysicsWorld world;
  // Made in scrambled order; all overlap the ball.
  for (uint64_t user : {30u, 10u, 50u, 20u, 40u}) world.Create(TriggerBox({1, 1, 1}, user), {0, 0, 0}, Quat::Identity());
  world.Create(Ball(25), {0, 0, 0}, Quat::Identity());
  world.Step(kDt);
  std::vector<std::pair<uint64_t, uint64_t>> order;
  for (const PairEvent& e : world.Events()) order.emplace_back(e.a, e.b);
  // Ordered by a, then by b. The ball's 25 is side b against 10 and 20 and side a against the
  // larger numbers. The triggers have no body, so no pairs among themselves appear.
  std::vector<std::pair<uint64_t, uint64_t>> expected = {{10, 25}, {20, 25}, {25, 30}, {25, 40}, {25, 50}};
  EXPECT_EQ(order, expected);
}

TEST(PhysicsWorldTest, FrozenRotationKeepsOrientationUnderOffCentreForces) {
  PhysicsWorld world;
  ColliderDesc d = SolidBox({1, 1, 1}, 1);
  d.kind = BodyKind::Dynamic;
  d.useGravity = false;
  ColliderId box = world.Create(d, {0, 0, 0}, Quat::Identity());
  world.SetFreezeRotation(box, true);
  world.AddForceAtPosition(box, {0, 0, 50}, {0.5f, 0.5f, 0}, ForceMode::Force);
  world.AddTorque(box, {0, 10, 0}, ForceMode::Impulse);
  world.Step(kDt);
  EXPECT_TRUE(world.GetRotation(box) == Quat::Identity());
  // Freezing stops the spin only; the push still counts in full: 50 * 0.02 at mass 1 gives 1.
  EXPECT_NEAR(world.GetVelocity(box).z, 1.0f, 1e-4f);
}

TEST(PhysicsWorldTest, TorqueModesFollowInertia) {
  PhysicsWorld world;
  ColliderDesc d = Ball(1);
  ColliderId ball = world.Create(d, {0, 0, 0}, Quat::Identity());
  // A velocity change skips the inertia, so 3 is added as it is; the impulse further down is
  // divided by it.
  world.AddTorque(ball, {0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(world.GetAngularVelocity(ball).y, 3.0f, 1e-4f);
  // Solid sphere, mass 1, radius 0.5: inertia 0.4 · 0.25 = 0.1, so an impulse of 0.1 adds 1 rad/s.
  world.AddTorque(ball, {0, 0.1f, 0}, ForceMode::Impulse);
  EXPECT_NEAR(world.GetAngularVelocity(ball).y, 4.0f, 1e-3f);
}

TEST(PhysicsWorldTest, DragTakesItsShareOfTheVelocityEachStep) {
  PhysicsWorld world;
  ColliderDesc d = Ball(1);
  d.drag = 5.0f;
  ColliderId ball = world.Create(d, {0, 0, 0}, Quat::Identity());
  world.SetVelocity(ball, {0, 0, 10});
  world.Step(kDt);
  // The factor is linear in the step, 1 - 5 * 0.02 = 0.9, giving 9. An exponential decay would
  // give about 9.048 and fail the tolerance.
  EXPECT_NEAR(world.GetVelocity(ball).z, 10.0f * (1.0f - 5.0f * kDt), 1e-3f);
  world.SetDrag(ball, 0.0f, 0.0f);
  world.Step(kDt);
  EXPECT_NEAR(world.GetVelocity(ball).z, 9.0f, 1e-3f);
}

}  // namespace
}  // namespace sky
