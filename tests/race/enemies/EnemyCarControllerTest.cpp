/*
 * Puts an EnemyCarController and a player at chosen distances, runs 0.02 s steps and reads back
 * the car's speed, kinematic flag and velocity. Make builds the scene through Load and fills in
 * the pointers the tests use, so it has to run before anything else. Distance to the player
 * decides the result, so the tests place the player to select or avoid the speed-up and the
 * kinematic state.
 */
#include <gtest/gtest.h>

#include "race/enemies/EnemyCarController.h"
#include "race/enemies/EnemyTestScene.h"

namespace sky {
namespace {

using namespace enemy_test;

struct ControllerFixture : ::testing::Test {
  // gtest leaves TestBody pure virtual, and the table test below creates this fixture as a plain
  // local, so it needs a body here.
  void TestBody() override {}
  Engine engine;
  EnemyCarController* car = nullptr;
  RigidBody* body = nullptr;
  GameObject* player = nullptr;

  void Make(Vec3 carAt, Vec3 playerAt, float speed, bool piece = false) {
    // The engine keeps the builder after Make returns, so the arguments are captured by copy.
    Load(engine, [&, carAt, playerAt, speed, piece](Engine& e) {
      if (piece) Piece(e, {0, 5, 50}, {20, 10, 100}, {{4, 6, 70}});
      player = e.CreateObject("Player");
      player->transform().SetPosition(playerAt);
      GameObject* o = e.CreateObject("car");
      o->transform().SetPosition(carAt);
      body = Body(*o);
      car = o->AddComponent<EnemyCarController>();
      car->_rb = body;
      car->_player = player;
      car->_floatSpeed = speed;
      car->_directions = {1, 0};
    });
  }
};

// Each step within ten adds 20, so 50 steps give 8 + 50 * 20 = 1008. The player is moved before
// each frame because the car would otherwise soon outrun the ten units.
TEST_F(ControllerFixture, PlayerWithinTenForFiftyStepsAddsAThousandToTheForwardSpeed) {
  Make({0, 50, 0}, {0, 50, -5}, 8.0f);
  for (int i = 0; i < 50; ++i) {
    player->transform().SetPosition(car->transform().position() + Vec3{0, 0, -5});
    engine.RunFrame(0.02f);
  }
  EXPECT_FLOAT_EQ(car->_floatSpeed, 1008.0f);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_NEAR(body->velocity().z, 1008.0f, 1e-2f);
  EXPECT_NEAR(car->_realSpeed, body->velocity().Length() * 3.6f, 1.0f);
}

struct DistanceCase {
  float playerZ;
  bool kinematic;
  float speedAfterOneStep;
};

// Both limits show here: exactly 25 still counts as near, and 9.5 gains 20 in one step (8 to 28)
// while 12 gains nothing.
TEST(EnemyCarControllerTable, KinematicExactlyWhileThePlayerIsFartherThan25) {
  for (DistanceCase c : {DistanceCase{-30, true, 8}, DistanceCase{-25, false, 8}, DistanceCase{-12, false, 8},
                         DistanceCase{-9.5f, false, 28}}) {
    ControllerFixture f;
    f.Make({0, 50, 0}, {0, 50, c.playerZ}, 8.0f);
    f.engine.RunFrame(0.02f);
    EXPECT_EQ(f.body->isKinematic, c.kinematic) << c.playerZ;
    EXPECT_FLOAT_EQ(f.car->_floatSpeed, c.speedAfterOneStep) << c.playerZ;
  }
}

TEST_F(ControllerFixture, ForwardFlightUsesItsAxesAndLiftsNearTheGround) {
  // A player 20 away keeps the body non-kinematic without triggering the speed-up, so the forward
  // speed stays 8.
  Make({0, 0.5f, 0}, {0, 0.5f, -20}, 8.0f);
  Steps(engine, 2);
  Vec3 v = body->velocity();
  EXPECT_NEAR(v.z, 8.0f, 1e-4f);
  EXPECT_NEAR(v.x, 1.0f, 1e-4f);                 // _directions.x along right
  EXPECT_NEAR(v.y, 0.02f * 1.2f + 4.0f, 1e-4f);  // below 1.2: lift instead of _directions.y
}

TEST_F(ControllerFixture, ASingleWaypointIsAlwaysPickedAndFlownToUntilItsVolume) {
  Make({0, 5, 10}, {0, 5, 0}, 8.0f, true);
  Steps(engine, 2);
  ASSERT_TRUE(car->_trigger);
  ASSERT_TRUE(car->_waypoint);
  EXPECT_EQ(car->_waypoint->gameObject().name(), "Waypoint0");
  EXPECT_EQ(car->_centerWP, (Vec3{4, 6, 70}));
  Vec3 v = body->velocity();
  EXPECT_NEAR(v.Length(), 8.0f, 1e-3f);
  EXPECT_NEAR(v.Normalized().x, (Vec3{4, 1, 60} - Vec3{0, 0, 0}).Normalized().x, 0.01f);
  // The car is 10 ahead of a still player: it leaves the 25-unit range and waits there.
  Steps(engine, 200);
  EXPECT_TRUE(body->isKinematic);
}

// The hull meets the waypoint sphere after about 3 units, roughly 19 steps at speed 8. After 40
// steps the car is still within 25 of the player, so it keeps moving.
TEST_F(ControllerFixture, WaypointVolumeLevelsTheCarAndEndsSteering) {
  Make({4, 6, 66}, {4, 6, 60}, 8.0f, true);
  player->transform().SetPosition({4, 6, 50});  // within 25, but not within 10
  Steps(engine, 40);
  EXPECT_FALSE(car->_trigger);
  EXPECT_FALSE(car->_waypoint);
  EXPECT_NEAR(body->velocity().z, 8.0f, 0.2f);
}

}  // namespace
}  // namespace sky
