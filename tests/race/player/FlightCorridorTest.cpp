#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/player/Car.h"
#include "race/player/FlightCorridor.h"

namespace sky {
namespace {

constexpr float kDt = 0.02f;

// A body that keeps one velocity (set every step, as the car's rules do) inside a corridor.
class SteadyVelocity : public Component {
 public:
  Vec3 velocity;
  void OnPhysicsStep() override { GetComponent<RigidBody>()->SetVelocity(velocity); }
};

struct CorridorFixture : ::testing::Test {
  Engine engine;
  GameObject* flyer = nullptr;
  SteadyVelocity* steady = nullptr;
  FlightCorridor* corridor = nullptr;
  GameObject* leader = nullptr;

  void Load(const Vec3& start, const Vec3& velocity, bool followLeader) {
    engine.RegisterScene(0, [=, this](Engine& e) {
      leader = e.CreateObject("leader");
      auto* leaderBody = leader->AddComponent<RigidBody>(1.0f, false, false);
      leader->AddComponent<SteadyVelocity>()->velocity = {0, 0, 10};
      flyer = e.CreateObject("flyer");
      flyer->transform().SetPosition(start);
      flyer->AddComponent<RigidBody>(1.0f, false, false);
      flyer->AddComponent<BoxCollider>(Vec3{1, 1, 1}, true);
      steady = flyer->AddComponent<SteadyVelocity>();
      steady->velocity = velocity;
      corridor = flyer->AddComponent<FlightCorridor>();
      corridor->_min = {-11, 1, followLeader ? 9.0f : -1e30f};
      corridor->_max = {11, 10, followLeader ? 16.0f : 1e30f};
      if (followLeader) corridor->_follow = leaderBody;
    });
    engine.LoadSceneNow(0);
  }
  void Run(float seconds) {
    int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.RunFrame(kDt);
  }
  Vec3 Position() const { return flyer->transform().position(); }
};

// Pushed toward a wall for a long time, the body slides along it: never through it, and the
// motion along the free axes goes on unchanged.
TEST_F(CorridorFixture, APushThatLastsForEverEndsAtTheWall) {
  struct Case {
    Vec3 velocity;
    Vec3 end;  // x and y where the body ends, z travelled in 20 s
  } cases[] = {
      {{5, 0, 10}, {11, 3, 200}},   {{-5, 0, 10}, {-11, 3, 200}}, {{0, 5, 10}, {0, 10, 200}},
      {{0, -5, 10}, {0, 1, 200}},   {{5, 5, 0}, {11, 10, 0}},     {{-40, -40, 10}, {-11, 1, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y);
    Load({0, 3, 0}, c.velocity, false);
    for (int second = 0; second < 20; ++second) {
      Run(1.0f);
      Vec3 p = Position();
      ASSERT_TRUE(corridor->Contains(p)) << p.x << " " << p.y;
    }
    EXPECT_NEAR(Position().x, c.end.x, 1e-3f);
    EXPECT_NEAR(Position().y, c.end.y, 1e-3f);
    EXPECT_NEAR(Position().z, c.end.z, 0.3f);
  }
}

TEST_F(CorridorFixture, ABodyFoundBeyondAWallIsPutBackOnIt) {
  Load({0, 3, 0}, {0, 0, 0}, false);
  Run(0.1f);
  flyer->transform().SetPosition({30, -5, 7});
  Run(0.1f);
  EXPECT_NEAR(Position().x, 11.0f, 1e-3f);
  EXPECT_NEAR(Position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(Position().z, 7.0f, 1e-3f);
}

// With a followed body the z walls travel with it: a body at rest is carried along by the back
// wall at the leader's speed, and one racing ahead is held at the front wall.
TEST_F(CorridorFixture, FollowedWallsCarryAndHoldTheBody) {
  struct Case {
    float speed;
    float ahead;  // where the body ends, relative to the leader
  } cases[] = {{0.0f, 9.0f}, {30.0f, 16.0f}, {10.0f, 12.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Load({0, 3, 12}, {0, 0, c.speed}, true);
    Run(10.0f);
    float ahead = Position().z - leader->transform().position().z;
    EXPECT_NEAR(ahead, c.ahead, 0.25f);
    EXPECT_GE(ahead, 9.0f - 0.25f);
    EXPECT_LE(ahead, 16.0f + 0.25f);
  }
}

}  // namespace
}  // namespace sky
