/*
 * Runs colliders and rigid bodies through the engine's frame loop and checks that physics results
 * reach components and node positions, and that changes made to nodes reach physics. The fixture
 * builds a car with a body at the origin and a gate at z = 5, both triggers, each with a
 * TriggerLog writing to its own vector. Frames last 0.02 s, one physics step each, so distances
 * and speeds can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/RigidBody.h"

namespace sky {
namespace {

class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(const ContactInfo& c) override { Note("enter", c); }
  void OnTriggerStay(const ContactInfo& c) override {
    // Stay may arrive in many steps in a row. Only a change from the last entry is noted, so the
    // log does not depend on how long the overlap lasted.
    if (log_->empty() || log_->back() != "stay " + Other(c)) Note("stay", c);
  }
  void OnTriggerExit(const ContactInfo& c) override { Note("exit", c); }
  void OnContact(const ContactInfo& c) override { Note("contact", c); }

 private:
  static std::string Other(const ContactInfo& c) {
    return c.other ? c.other->gameObject().name() + "/" + c.other->gameObject().tag() : "?";
  }
  void Note(const char* what, const ContactInfo& c) { log_->push_back(std::string(what) + " " + Other(c)); }
  std::vector<std::string>* log_;
};

struct BridgeFixture : ::testing::Test {
  // Both logs stand before the engine, so they are destroyed after the components that point to
  // them.
  std::vector<std::string> bodyLog;
  std::vector<std::string> gateLog;
  Engine engine;
  GameObject* car = nullptr;
  RigidBody* body = nullptr;
  GameObject* gate = nullptr;

  void SetUp() override {
    engine.RegisterScene(0, [this](Engine& e) {
      car = e.CreateObject("car");
      car->SetTag("Player");
      body = car->AddComponent<RigidBody>(1.0f, false, false);
      // The size is the full edge length, and the last argument makes the collider a trigger; the
      // raycast test passes false for its solid wall.
      car->AddComponent<BoxCollider>(Vec3{1, 1, 1}, true);
      car->AddComponent<TriggerLog>(&bodyLog);
      gate = e.CreateObject("gate");
      gate->SetTag("ChekWaypoint");
      gate->transform().SetPosition({0, 0, 5});
      gate->AddComponent<BoxCollider>(Vec3{4, 4, 1}, true);
      gate->AddComponent<TriggerLog>(&gateLog);
    });
    engine.LoadSceneNow(0);
  }
  void Run(float seconds) {
    // Rounds to the nearest frame, because a plain cast could lose one when the division lands
    // just below a whole number.
    int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.RunFrame(0.02f);
  }
};

TEST_F(BridgeFixture, BodyFlyingThroughATriggerGetsEnterStayExitOnBothSides) {
  body->SetVelocity({0, 0, 10});
  Run(1.5f);
  // 10 units/s for 1.5 s. The gate spans z 4.5 to 5.5 and the car reaches 0.5 each way, so they
  // overlap while the car is between 4 and 6, well inside the run.
  EXPECT_NEAR(car->transform().position().z, 15.0f, 0.3f);
  EXPECT_EQ(bodyLog, (std::vector<std::string>{"enter gate/ChekWaypoint", "stay gate/ChekWaypoint", "exit gate/ChekWaypoint"}));
  EXPECT_EQ(gateLog, (std::vector<std::string>{"enter car/Player", "stay car/Player", "exit car/Player"}));
}

TEST_F(BridgeFixture, InactiveObjectTakesNoPart) {
  gate->SetActive(false);
  body->SetVelocity({0, 0, 10});
  Run(1.5f);
  EXPECT_TRUE(bodyLog.empty());
}

TEST_F(BridgeFixture, MovingANodeByHandTeleportsTheBody) {
  // The body has no velocity, so the contact can only come from the moved node being carried over
  // to physics.
  car->transform().SetPosition({0, 0, 5});
  Run(0.1f);
  ASSERT_FALSE(bodyLog.empty());
  EXPECT_EQ(bodyLog.front(), "enter gate/ChekWaypoint");
  car->transform().SetPosition({0, 0, 50});
  Run(0.1f);
  EXPECT_EQ(bodyLog.back(), "exit gate/ChekWaypoint");
}

TEST_F(BridgeFixture, RaycastFindsSolidCollidersOnly) {
  GameObject* wall = engine.CreateObject("wall");
  wall->transform().SetPosition({0, 0, 20});
  wall->AddComponent<BoxCollider>(Vec3{10, 10, 2}, false);
  // Gives physics two steps to take in the wall, which was added after the load.
  Run(0.04f);
  RaycastResult hit;
  ASSERT_TRUE(PhysicsBridge::Of(engine).Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "wall");
  // The wall is 2 deep and centred at 20, so its near face is at 19. The ray starts inside the car
  // and crosses the gate, and both are passed over as triggers.
  EXPECT_NEAR(hit.distance, 19.0f, 0.05f);
}

TEST_F(BridgeFixture, ForceGivenInTheFrameABodyIsActivatedIsNotLost) {
  Run(0.1f);
  car->SetActive(false);
  Run(0.1f);
  // Taken from a pool and pushed at once, before any physics step saw it active again.
  car->SetActive(true);
  // VelocityChange sets the speed gained directly, whatever the mass. The car is not turned, so
  // its own z axis is the world's.
  body->AddRelativeForce({0, 0, 20}, ForceMode::VelocityChange);
  Run(0.1f);
  EXPECT_NEAR(body->velocity().z, 20.0f, 1e-3f);
  // Five steps at 20 units/s cover 2 units; the bound leaves room for one step lost to
  // reactivation.
  EXPECT_GT(car->transform().position().z, 1.5f);
}

// A steady push a against a drag k: each step keeps (1 - k * dt) of the velocity and adds
// a * dt, so the speed settles where both balance: v = a / k.
TEST_F(BridgeFixture, DragLetsASteadyPushReachASteadySpeed) {
  struct Case {
    float drag;
    float push;
    bool setAfterStart;
  };
  for (Case c : {Case{2.0f, 10.0f, false}, Case{0.5f, 5.0f, false}, Case{4.0f, 40.0f, true}}) {
    SCOPED_TRACE(c.drag);
    // The same body serves all cases, so each one starts from rest.
    body->SetVelocity({});
    if (c.setAfterStart) {
      // Runs two frames without drag first, so the later value has to reach a body that is already
      // being simulated.
      body->SetDrag(0.0f, 0.05f);
      Run(0.04f);
      body->SetDrag(c.drag, 0.05f);
    } else {
      body->SetDrag(c.drag, 0.05f);
    }
    // The slowest case, drag 0.5, keeps 0.99 of the gap to its final speed per step. After 500
    // steps under 1% is left, inside the 2% tolerance.
    for (int i = 0; i < 500; ++i) {
      body->AddForce({0, 0, c.push}, ForceMode::Acceleration);
      engine.RunFrame(0.02f);
    }
    float expected = c.push / c.drag;
    EXPECT_NEAR(body->velocity().z, expected, 0.02f * expected);
  }
}

TEST_F(BridgeFixture, DragGivenBeforeTheBodyEntersTheWorldIsUsed) {
  GameObject* ball = engine.CreateObject("ball");
  auto* b = ball->AddComponent<RigidBody>(1.0f, false, false);
  // Set through the field, not SetDrag, and before the first step. One step then leaves 10 * (1 -
  // 0.1) = 9.
  b->drag = 5.0f;
  b->SetVelocity({10, 0, 0});
  engine.RunFrame(0.02f);
  EXPECT_NEAR(b->velocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 1e-3f);
}

TEST(ColliderGeometry, BoundsAndClosestPointFollowTheNode) {
  Engine engine;
  GameObject* o = engine.CreateObject("box");
  o->transform().SetPosition({10, 0, 0});
  o->transform().SetLocalScale({2, 1, 1});
  auto* box = o->AddComponent<BoxCollider>(Vec3{1, 2, 3}, false);
  Bounds b = box->bounds();
  EXPECT_EQ(b.center, (Vec3{10, 0, 0}));
  // Size {1, 2, 3} times scale {2, 1, 1} is {2, 2, 3}, and extents are half of that. No frame has
  // run, so the bounds come straight from the node.
  EXPECT_EQ(b.extents, (Vec3{1, 1, 1.5f}));
  // A point outside is clamped to the surface, here x = 10 + 1; a point inside comes back
  // unchanged.
  EXPECT_EQ(box->ClosestPoint({20, 0, 0}), (Vec3{11, 0, 0}));
  EXPECT_EQ(box->ClosestPoint({10.5f, 0.5f, 0}), (Vec3{10.5f, 0.5f, 0}));
}

}  // namespace
}  // namespace sky
