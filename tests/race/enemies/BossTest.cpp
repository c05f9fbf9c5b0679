/*
 * Checks how the boss steers: near the player it aims at the track's waypoint, farther off it
 * keeps its last aim, and without its trigger it drifts along set directions. Make puts the boss
 * at z = 20 on a track piece whose waypoint is (10, 5, 150), and the player's place decides which
 * case applies. Steps must run first, so that the boss has found its trigger and waypoint.
 */
#include <gtest/gtest.h>

#include "race/enemies/Boss.h"
#include "race/enemies/EnemyTestScene.h"

namespace sky {
namespace {

using namespace enemy_test;

struct BossFixture : ::testing::Test {
  Engine engine;
  Boss* boss = nullptr;
  RigidBody* body = nullptr;
  GameObject* player = nullptr;

  void Make(Vec3 playerAt) {
    Load(engine, [&, playerAt](Engine& e) {
      Piece(e, {0, 5, 100}, {40, 30, 200}, {{10, 5, 150}});
      player = e.CreateObject("Player");
      player->transform().SetPosition(playerAt);
      GameObject* o = e.CreateObject("boss");
      o->SetTag("Enemy");
      o->transform().SetPosition({0, 5, 20});
      body = Body(*o);
      body->SetVelocity({0, 0, 1});
      boss = o->AddComponent<Boss>();
      boss->_playerTransform = &player->transform();
    });
  }
};

TEST_F(BossFixture, WithinSeventeenOfThePlayerTheAimFollowsTheWaypoint) {
  Make({0, 5, 10});
  Steps(engine, 2);
  ASSERT_TRUE(boss->_trigger);
  ASSERT_TRUE(boss->_waypoint);
  Vec3 expected = (Vec3{10, 5, 150} - boss->transform().position()).Normalized();
  EXPECT_NEAR(boss->_EndPos.x, expected.x, 1e-4f);
  EXPECT_NEAR(boss->_EndPos.z, expected.z, 1e-4f);
  EXPECT_EQ(boss->_distance, player->transform().position() - boss->transform().position());
}

TEST_F(BossFixture, FartherThanSeventeenItKeepsPushingAlongItsLastAim) {
  Make({0, 5, 10});
  Steps(engine, 2);
  Vec3 aim = boss->_EndPos;
  player->transform().SetPosition({0, 5, -30});  // now 50 away
  Vec3 v0 = body->velocity();
  Steps(engine, 4);
  float before = body->velocity().z;
  engine.RunFrame(0.02f);
  EXPECT_EQ(boss->_EndPos, aim);
  // The factor 3.6 turns metres per second into km/h.
  EXPECT_FLOAT_EQ(boss->_speed, before * 3.6f);  // read when the step begins
  // The push is the aim times the forward speed in km/h: the velocity gains along the aim.
  Vec3 gained = body->velocity() - v0;
  EXPECT_NEAR(gained.Normalized().x, aim.x, 1e-3f);
  EXPECT_GT(gained.z, 0.0f);
}

TEST_F(BossFixture, AtSeventeenExactlyTheAimIsStillRefreshed) {
  Make({0, 5, 3});  // 17 behind the boss
  Steps(engine, 1);
  // Cleared so that any value other than zero proves the aim was worked out again.
  boss->_EndPos = {};
  // The boss has moved in the first step, so the distance is set anew from where it is now.
  player->transform().SetPosition(boss->transform().position() - Vec3{0, 0, 17});
  engine.RunFrame(0.0f);  // a frame without a physics step
  EXPECT_NE(boss->_EndPos, Vec3{});
}

TEST_F(BossFixture, DriftPushesTheRawDirectionsInItsOwnAxesAndLevelsIt) {
  Make({0, 5, 10});
  Steps(engine, 2);
  boss->_trigger = false;
  // A push of 5 for 0.02 s gains 0.1 in speed. The 30 degree roll is about z, so the boss's own z
  // axis still matches the world's.
  boss->_directions = {0, 0, 5};
  boss->transform().SetRotation(Quat::Euler(0, 0, 30));
  Vec3 v0 = body->velocity();
  engine.RunFrame(0.02f);
  EXPECT_NEAR((body->velocity() - v0).z, 0.1f, 1e-4f);
  EXPECT_LT(Quat::Angle(boss->transform().rotation(), Quat::Identity()), 30.0f);
}

TEST_F(BossFixture, SideProbesPickTheNearerSideForTheRoll) {
  Make({0, 5, 10});
  GameObject* wall = engine.CreateObject("wall");
  // The wall is 1 wide around x = -6, so its near face is at -5.5, that is 5.5 from the boss at x
  // = 0.
  wall->transform().SetPosition({-6, 5, 20});
  wall->AddComponent<BoxCollider>(Vec3{1, 10, 10}, false);
  Steps(engine, 2);
  EXPECT_NEAR(boss->_leftDist, 5.5f, 1e-3f);
  EXPECT_EQ(boss->_horiz, -2.0f);  // left 5.5 > right 0 (never hit)
}

}  // namespace
}  // namespace sky
