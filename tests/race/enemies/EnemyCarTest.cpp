#include <gtest/gtest.h>

#include "race/enemies/EnemyCar.h"
#include "race/enemies/EnemyTestScene.h"

namespace sky {
namespace {

using namespace enemy_test;

struct EnemyCarFixture : ::testing::Test {
  Engine engine;
  EnemyCar* car = nullptr;
  RigidBody* body = nullptr;
  GameObject* target = nullptr;

  void Make(Vec3 position, Vec3 directions, bool withPiece = false) {
    Load(engine, [&, position, directions, withPiece](Engine& e) {
      if (withPiece) Piece(e, {0, 0, 50}, {20, 20, 100}, {{0, 0, 80}});
      target = e.CreateObject("target");
      target->transform().SetPosition({0, 0, 60});
      GameObject* o = e.CreateObject("car");
      o->transform().SetPosition(position);
      body = Body(*o);
      car = o->AddComponent<EnemyCar>();
      car->_directions = directions;
      car->_waypoint = &target->transform();
    });
  }
};

TEST_F(EnemyCarFixture, OverTheLimitTheSpeedDropsToAWholeNumberedThirdPointSixthThenPushesOn) {
  Make({500, 500, 500}, {0, 0, 0});  // no push: only the limit acts
  engine.RunFrame(0.02f);
  body->SetVelocity({0, 0, 250});
  engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(car->_speed, 250.0f);
  engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(body->velocity().z, 69.0f);  // 250 / 3.6 = 69.4
  EXPECT_FLOAT_EQ(car->_speed, 69.0f);
  body->SetVelocity({0, 0, 200});  // at the limit: not above it
  engine.RunFrame(0.02f);
  engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(body->velocity().z, 200.0f);
}

TEST_F(EnemyCarFixture, AStrongPushIsCutInEveryStepOnceOverTheLimit) {
  Make({500, 500, 500}, {0, 0, 2000});  // +40 units/s per step
  car->MaxSpeed = 50.0f;
  Steps(engine, 3);  // 0 -> 40 -> 80
  EXPECT_FLOAT_EQ(body->velocity().z, 80.0f);
  engine.RunFrame(0.02f);  // 80 is over: cut to 22, then pushed to 62
  EXPECT_FLOAT_EQ(car->_speed, 80.0f);
  EXPECT_FLOAT_EQ(body->velocity().z, 62.0f);
  Steps(engine, 10);  // settles where the cut and the push balance: 55 -> 15 -> 55
  EXPECT_FLOAT_EQ(car->_speed, 55.0f);
  EXPECT_FLOAT_EQ(body->velocity().z, 55.0f);
}

TEST_F(EnemyCarFixture, DriftPushesAlongItsDirectionWithStrengthZ) {
  Make({500, 500, 500}, {0, 0, -5});  // a negative z still pushes forward: n * z
  Steps(engine, 51);
  EXPECT_FLOAT_EQ(car->_vectorSpeed, -5.0f);
  EXPECT_NEAR(body->velocity().z, 5.0f, 0.15f);
  EXPECT_FALSE(car->_trigger);
}

TEST_F(EnemyCarFixture, CheckVolumeStartsSteeringToTheWaypointAndAWaypointVolumeEndsIt) {
  Make({3, 0, 20}, {0, 0, 10}, true);
  Steps(engine, 2);
  EXPECT_TRUE(car->_trigger);
  EXPECT_EQ(car->_vert, -1.0f);  // the closest point (the car itself) is low: y / |p| < 0.5
  EXPECT_NEAR(car->_EndPos.x, -3.0f / std::sqrt(9.0f + 1600.0f), 1e-4f);
  Vec3 v = body->velocity();
  EXPECT_LT(v.x, 0.0f);  // pushed toward the target
  // Flying on it reaches the piece's waypoint volume at z = 80 and drifts again.
  car->_waypoint = nullptr;
  car->_EndPos = {0, 0, 1};
  body->SetVelocity({0, 0, 40});
  body->transform().SetPosition({0, 0, 75});
  Steps(engine, 20);
  EXPECT_FALSE(car->_trigger);
}

TEST_F(EnemyCarFixture, SideProbesChooseTheFartherSide) {
  Make({0, 0, 0}, {0, 0, 0});
  GameObject* wall = engine.CreateObject("wall");
  wall->transform().SetPosition({4, 0, 0});
  wall->AddComponent<BoxCollider>(Vec3{1, 10, 10}, false);
  Steps(engine, 2);
  EXPECT_NEAR(car->_rightDist, 3.5f, 1e-3f);
  EXPECT_EQ(car->_leftDist, 0.0f);  // no hit on the left: kept
  EXPECT_EQ(car->_horiz, -10.0f);   // left 0 < right 3.5
}

}  // namespace
}  // namespace sky
