/*
 * Exercises two enemy craft controllers: EnemyNPCMove, which leaves play when relocated or shot
 * down, and EnemySpecialController, which relocates while staying active. Make wires one of them
 * to a player Car and a single spawn point, and the tests then move the player, add bullets or
 * obstacles and count 0.02 s steps against timed checks. Forward speed is read as 10 plus the
 * controller's percentage, so a change in percentage shows up directly in the body's velocity.
 * Most timing checks sit a few steps either side of an expected moment.
 */
#include <gtest/gtest.h>

#include "race/enemies/EnemyNPCMove.h"
#include "race/enemies/EnemySpecialController.h"
#include "race/enemies/EnemyTestScene.h"
#include "race/player/Car.h"

namespace sky {
namespace {

using namespace enemy_test;

struct InterceptorFixture : ::testing::Test {
  // Required because the waypoint table test creates this fixture directly, and gtest's TestBody
  // is pure virtual.
  void TestBody() override {}
  Engine engine;
  Car* car = nullptr;
  GameObject* player = nullptr;
  GameObject* craft = nullptr;
  RigidBody* body = nullptr;
  EnemyNPCMove* move = nullptr;
  EnemySpecialController* special = nullptr;
  GameObject* spawnPoint = nullptr;

  // The craft starts inactive, as a pooled one does, unless `special`.
  void Make(Vec3 craftAt, bool makeSpecial) {
    Load(engine, [&, craftAt, makeSpecial](Engine& e) {
      player = e.CreateObject("Player");
      car = player->AddComponent<Car>();
      spawnPoint = e.CreateObject("spawn");
      spawnPoint->transform().SetPosition({0, 10, 40});
      craft = e.CreateObject("craft");
      craft->transform().SetPosition(craftAt);
      body = Body(*craft);
      if (makeSpecial) {
        special = craft->AddComponent<EnemySpecialController>();
        special->_RB = body;
        special->_pm = car;
        special->_spawnPoint = {&spawnPoint->transform()};
      } else {
        move = craft->AddComponent<EnemyNPCMove>();
        move->_RB = body;
        move->_pm = car;
        move->_spawnPoint = {&spawnPoint->transform()};
        // Deactivated last, once the controller has its body, player and spawn point, so a test's
        // SetActive(true) releases a fully wired craft.
        craft->SetActive(false);
      }
    });
  }
};

TEST_F(InterceptorFixture, FreshlyReleasedItFliesAt225UntilTheFirstRefreshThenAt105) {
  Make({0, 50, 0}, false);
  craft->SetActive(true);
  EXPECT_FLOAT_EQ(move->percentage, 12.5f);
  Steps(engine, 2);
  EXPECT_NEAR(body->velocity().z, 22.5f, 1e-4f);
  Steps(engine, 47);  // just before 1 s after the start
  EXPECT_NEAR(body->velocity().z, 22.5f, 1e-4f);
  Steps(engine, 3);
  EXPECT_FLOAT_EQ(move->percentage, 0.5f);
  EXPECT_NEAR(body->velocity().z, 10.5f, 1e-4f);
}

TEST_F(InterceptorFixture, SixteenBehindRelocatesThreeSecondsLaterOnceUntilReset) {
  Make({0, 50, 0}, false);
  craft->SetActive(true);
  Steps(engine, 1);
  player->transform().SetPosition({0, 50, 1000});  // far ahead: the craft is behind at every check
  Steps(engine, 50);                               // first check at 1 s
  EXPECT_TRUE(move->_chengedPos);
  EXPECT_TRUE(craft->activeSelf());                // not at once
  float frozen = move->percentage;
  Steps(engine, 145);                              // 3.9 s: still waiting
  EXPECT_TRUE(craft->activeSelf());
  EXPECT_FLOAT_EQ(move->percentage, frozen);       // the margin is frozen meanwhile
  Steps(engine, 10);                               // 4.1 s: "ChangePos" ran
  EXPECT_FALSE(craft->activeSelf());
  EXPECT_EQ(craft->transform().position(), (Vec3{0, 10, 40}));
  EXPECT_FLOAT_EQ(move->percentage, 12.5f);
  EXPECT_TRUE(move->_chengedPos);
  Steps(engine, 140);  // 6.9 s
  EXPECT_TRUE(move->_chengedPos);
  Steps(engine, 10);   // 7.1 s: "Reset"
  EXPECT_FALSE(move->_chengedPos);
  // Inactive, it stays out of play until released again.
  Steps(engine, 200);
  EXPECT_FALSE(craft->activeSelf());
}

// Three hits take the health from 30 to 20, 10 and 0, yet the craft is still active at 0. The
// fourth hit deactivates it and leaves the health at 0 instead of -10. Each bullet is used up by
// its hit, so the loop makes a new one.
TEST_F(InterceptorFixture, ThirtyHealthAndTenDamageBulletsShootItDownWithTheFourthHit) {
  Make({0, 50, 0}, false);
  craft->SetActive(true);
  for (int hit = 1; hit <= 4; ++hit) {
    GameObject* bullet = engine.CreateObject("bullet");
    bullet->SetTag("PlayerBullet");
    move->TakeHit(*bullet, 10.0f);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(craft->activeSelf(), hit < 4) << hit;
  }
  EXPECT_EQ(move->_health, 0.0f);
}

TEST_F(InterceptorFixture, BulletVolumeUsesTheDamageReader) {
  Make({0, 50, 0}, false);
  craft->SetActive(true);
  // bulletDamage is static and shared by all tests in the process, so it is set back to null
  // before the results are checked. With 12 damage the health goes from 30 to 18.
  EnemyNPCMove::bulletDamage = [](GameObject&) { return 12.0f; };
  GameObject* bullet = engine.CreateObject("bullet");
  bullet->SetTag("PlayerBullet");
  bullet->transform().SetPosition({0, 50, 0});
  bullet->AddComponent<SphereCollider>(0.2f, true);
  Steps(engine, 2);
  EnemyNPCMove::bulletDamage = nullptr;
  EXPECT_FLOAT_EQ(move->_health, 18.0f);
  EXPECT_FALSE(bullet->activeSelf());
}

// Sides are taken relative to the craft at x 0, y 5. A waypoint at x -5 gives -1 and one at 5
// gives 1, while straight ahead counts as 1, so the bank is not 0 there. Height does have a
// neutral case: y 3, 8 and 5 give -1, 1 and 0.
TEST_F(InterceptorFixture, CheckVolumeSetsTheBankAndClimbSidesAndAWaypointEndsThem) {
  Load(engine, [](Engine&) {});
  struct Case {
    Vec3 waypoint;
    float horizontal;
    float vert;
  };
  for (Case c : {Case{{-5, 3, 60}, -1, -1}, Case{{5, 8, 60}, 1, 1}, Case{{0, 5, 60}, 1, 0}}) {
    // A new fixture per row gives each case its own engine and craft, so no trigger state carries
    // over from the row before.
    InterceptorFixture f;
    f.Make({0, 5, 10}, true);
    Piece(f.engine, {0, 5, 50}, {30, 30, 100}, {c.waypoint});
    Steps(f.engine, 2);
    ASSERT_TRUE(f.special->_trigger);
    EXPECT_TRUE(f.special->_waypointDetect);
    EXPECT_EQ(f.special->_horizontal, c.horizontal) << c.waypoint.x;
    EXPECT_EQ(f.special->_vert, c.vert) << c.waypoint.y;
    // Flies straight to the centre at s + p.
    EXPECT_NEAR(f.body->velocity().Length(), 10.0f + f.special->percentage, 1e-3f);
  }
}

// The check at 50 steps (1 s) starts a 3 s wait, so step 199 still finds the craft ahead and step
// 200 moves it. The position can be compared exactly because nothing moves the craft after the
// jump within that frame. One step later it flies again at 12.2 + 10 = 22.2.
TEST_F(InterceptorFixture, SpecialRelocatesWhenFarAheadWithoutDeactivating) {
  Make({0, 50, 150}, true);
  Steps(engine, 50);
  EXPECT_TRUE(special->_chengedPos);
  Steps(engine, 149);
  EXPECT_GT(craft->transform().position().z, 150.0f);  // 3 s have not passed yet
  Steps(engine, 1);
  EXPECT_TRUE(craft->activeSelf());
  EXPECT_EQ(craft->transform().position(), (Vec3{0, 10, 40}));  // at the spawn point, still in play
  EXPECT_FLOAT_EQ(special->percentage, 12.2f);
  Steps(engine, 1);
  EXPECT_NEAR(body->velocity().Length(), 12.2f + 10.0f, 1e-3f);
}

// GetDistance is called by hand because it works as a sequence: each call starts from the flags
// the previous one left. The order ground, wall, then clear of the wall therefore matters.
TEST_F(InterceptorFixture, ObstacleAheadLiftsTheCraftOverIt) {
  Make({0, 3, 0}, true);
  GameObject* ground = engine.CreateObject("ground");
  ground->transform().SetPosition({0, 2, 0});
  ground->AddComponent<BoxCollider>(Vec3{10, 1, 4}, false);  // top at 2.5: 1.5 below the probe origin
  GameObject* wall = engine.CreateObject("wall");
  wall->SetTag("Obstacle");
  wall->transform().SetPosition({0, 4, 8});
  wall->AddComponent<BoxCollider>(Vec3{4, 6, 1}, false);  // top at 7
  Steps(engine, 1);
  special->GetDistance();  // ground seen: _Up
  EXPECT_TRUE(special->_Up);
  EXPECT_FALSE(special->_Down);
  special->GetDistance();  // the wall 7.5 ahead: climb to its top + 1.25 above the hit
  EXPECT_TRUE(special->_detect);
  EXPECT_NEAR(special->_vert, 7.0f - 4.0f + 1.25f, 1e-4f);
  EXPECT_TRUE(special->_coll);
  // Height 5 is above the climb target of 7 - 4 + 1.25 = 4.25, which is what ends the detection.
  special->transform().SetPosition({0, 5, 0});
  special->GetDistance();  // above _vert (4.25) while detecting: done
  EXPECT_FALSE(special->_detect);
  EXPECT_EQ(special->_vert, 0.0f);
}

}  // namespace
}  // namespace sky
