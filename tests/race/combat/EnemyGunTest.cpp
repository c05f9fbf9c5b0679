/*
 * Runs turrets in small scenes at 0.02 s per frame and checks when they arm, where they aim and
 * what they shoot. A turret gets its target through ReferenceMediator or, as an NPC, by looking it
 * up, waits for its left muzzle to be active, then counts time towards a shot that a physics step
 * takes from its bullet pool. Expected shots are derived from frame counts, so they depend on the
 * arming delay, the firing interval and the bullet lifetime together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "race/combat/BulletTestScene.h"
#include "race/combat/EnemyGUN.h"
#include "race/combat/EnemyShootBullet.h"
#include "race/combat/NPCGun.h"
#include "race/player/ReferenceMediator.h"

namespace sky {
namespace {

using bullet_test::Steps;

// An enemy with a turret at (0, 1, 20) and its two muzzles, 0.5 to either side and 1 ahead.
template <class Gun>
Gun* BuildTurret(Engine& e, GameObject*& left, float bulletTimer) {
  // The muzzles hang under the turret, so turning it carries them and their forward along.
  // Unturned, they stand at (-0.5, 1, 21) and (0.5, 1, 21) in the world.
  GameObject* enemy = e.CreateObject("Enemy");
  enemy->transform().SetPosition({0, 0, 20});
  GameObject* turret = e.CreateObject("Turret0", &enemy->transform());
  turret->transform().SetLocalPosition({0, 1, 0});
  left = e.CreateObject("Left", &turret->transform());
  left->transform().SetLocalPosition({-0.5f, 0, 1});
  GameObject* right = e.CreateObject("Right", &turret->transform());
  right->transform().SetLocalPosition({0.5f, 0, 1});
  auto* gun = turret->AddComponent<Gun>();
  gun->_left = left;
  gun->right = right;
  gun->_prefabBullet = bullet_test::EnemyBulletTemplate(bulletTimer);
  return gun;
}

// Tests set playerAt, bulletTimer and leftActive before Load, because the scene builder reads them
// as the scene loads; changing them later does not touch the turret already built. The builder
// also fills gun, left and player, which are null until then.
struct EnemyGunFixture : ::testing::Test {
  Engine engine{5};
  GameObject* player = nullptr;
  GameObject* left = nullptr;
  EnemyGUN* gun = nullptr;
  Vec3 playerAt{0, 1, 0};
  float bulletTimer = 0.5f;
  bool leftActive = true;

  void Load(int scene = 2) {
    engine.RegisterScene(scene, [this](Engine& e) {
      gun = BuildTurret<EnemyGUN>(e, left, bulletTimer);
      left->SetActive(leftActive);
      player = e.CreateObject("Player");
      player->SetTag("Player");
      player->transform().SetPosition(playerAt);
      auto* mediator = e.CreateObject("Mediator")->AddComponent<ReferenceMediator>();
      mediator->_player = &player->transform();
    });
    engine.LoadSceneNow(scene);
  }
  std::vector<BulletDestroy*> InFlight() const {
    std::vector<BulletDestroy*> out;
    for (BulletDestroy* b : gun->_pool->_pool()) {
      if (b->gameObject().activeInHierarchy()) out.push_back(b);
    }
    return out;
  }
  float Yaw() const { return gun->transform().localEulerAngles().y; }
};

TEST_F(EnemyGunFixture, GetsThePlayerFromTheMediatorAndFiresEveryInterval) {
  Load();
  EXPECT_EQ(gun->_target.get(), &player->transform());
  EXPECT_EQ(gun->_pos.size(), 2u);
  EXPECT_EQ(gun->_pool->_pool().size(), 7u);
  Steps(engine, 500);  // 10 s: the turret is armed after 0.1 s, then a shot every 0.94 s (47 frames)
  // (10 - 0.1) / 0.94 is about 10.5, so ten whole intervals fit, with half an interval to spare on
  // both sides against frame rounding.
  EXPECT_EQ(gun->shotsFired, 10);
}

TEST_F(EnemyGunFixture, InactiveLeftMuzzleKeepsTheTurretStillAndSilentUntilItIsActive) {
  leftActive = false;
  playerAt = {10, 1, 20};  // to the right of the turret: yaw 90
  Load();
  Steps(engine, 200);
  EXPECT_FALSE(gun->_activityGuns);
  EXPECT_FLOAT_EQ(Yaw(), 0.0f);
  EXPECT_EQ(gun->shotsFired, 0);
  left->SetActive(true);
  Steps(engine, 6);  // within 0.1 s of the next check
  EXPECT_TRUE(gun->_activityGuns);
  EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
  // 46 frames are 0.92 s, one frame short of the 47 that an interval takes; the two after them
  // bring it to 0.96 s.
  Steps(engine, 46);
  EXPECT_EQ(gun->shotsFired, 0);
  Steps(engine, 2);  // 0.94 s after it began counting
  EXPECT_EQ(gun->shotsFired, 1);
}

struct AimCase {
  const char* name;
  Vec3 player;
  float yaw;
};

class EnemyGunAim : public EnemyGunFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(EnemyGunAim, TurnsAboutTheVerticalAxisOnly) {
  playerAt = GetParam().player;
  Load();
  Steps(engine, 10);
  Vec3 e = gun->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  // Wraps the difference into -180 to 180, so equal directions compare as 0 however the angle is
  // written: -90 against 270 gives -360 + 540 = 180, minus 180 is 0.
  float off = std::fmod(e.y - GetParam().yaw + 540.0f, 360.0f) - 180.0f;
  EXPECT_NEAR(off, 0.0f, 1e-2f) << "yaw " << e.y;
}

// Seen from the turret at (0, 1, 20), the targets lie towards -z (180), towards -x (270) and at
// equal x and z offsets of 5 (45). Heights of -30 and 40 would tilt a turret that aimed straight
// at them.
INSTANTIATE_TEST_SUITE_P(Targets, EnemyGunAim,
                         ::testing::Values(AimCase{"BehindBelow", {0, -30, 0}, 180.0f},
                                           AimCase{"LeftAbove", {-10, 40, 20}, 270.0f},
                                           AimCase{"AheadRightLevel", {5, 1, 25}, 45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyGunFixture, ShotLeavesAMuzzleAlongItsForwardFromRestEveryTime) {
  playerAt = {0, 1, 60};  // ahead: the muzzles face +z
  Load();
  // The seven bullets are used in turn: the 8th shot takes the first again, whose lifetime
  // left it with its full speed.
  for (int shot = 1; shot <= 8; ++shot) {
    while (gun->shotsFired < shot) engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    BulletDestroy* newest = nullptr;
    for (BulletDestroy* b : InFlight()) {
      // The muzzles share one z and the bullets fly towards +z, so the latest shot is the one that
      // has travelled least.
      if (!newest || b->transform().position().z < newest->transform().position().z) newest = b;
    }
    ASSERT_NE(newest, nullptr);
    Vec3 v = newest->_rb->velocity();
    // One 0.02 s step of a 2500 push on the 1 kg body gives 50. A reused bullet that kept its old
    // speed would show about 100.
    EXPECT_NEAR(v.z, 2500.0f * 0.02f, 1e-3f) << "shot " << shot;
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
  }
}

TEST_F(EnemyGunFixture, LongFramesMakeAtMostOneShotDuePerFrame) {
  Load();
  gun->count = 0.3f;
  Steps(engine, 10);
  int before = gun->shotsFired;
  // A one-second frame spans three intervals of 0.3 s, so a turret that caught up on missed time
  // would fire about 30 times here. The lower bound of 9 leaves one shot of slack.
  for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f);
  EXPECT_LE(gun->shotsFired - before, 10);
  EXPECT_GE(gun->shotsFired - before, 9);
}

TEST_F(EnemyGunFixture, EmptyPoolLosesTheShotOnceTheNextFrameClearsIt) {
  bulletTimer = 3.0f;
  Load();
  // Leaves a single bullet that lives longer than one interval but shorter than two. The second
  // shot falls due 0.94 s after the first, while the bullet is still flying; the third, at 1.88 s,
  // finds it back after its 1.5 s.
  gun->_pool.emplace(engine, bullet_test::EnemyBulletTemplate(1.5f), 1);
  Log::StartCapture();
  while (gun->shotsFired < 1) engine.RunFrame(0.02f);
  for (int i = 0; i < 60 && !gun->shot; ++i) engine.RunFrame(0.02f);
  ASSERT_TRUE(gun->shot);  // due now: the next physics step tries
  engine.RunFrame(0.02f);
  EXPECT_NE(Log::Captured().find("No free bullets"), std::string::npos);
  EXPECT_FALSE(gun->shot);  // that frame cleared it: lost
  Steps(engine, 49);        // the next one finds the bullet free again (it lived 1.5 s)
  Log::StopCapture();
  EXPECT_EQ(gun->shotsFired, 2);
}

TEST_F(EnemyGunFixture, SubscribesWhenEnabledAndWhenStartedAndLeavesOnDisable) {
  Load();
  // Enabling and starting add one entry apiece, and disabling takes away just one. The other must
  // go with the object, or a later hand-over would call a destroyed turret.
  EXPECT_EQ(ReferenceMediator::_SetPlayer.CountOf<&EnemyGUN::SetPlayerTransform>(gun), 2u);
  gun->SetEnabled(false);
  EXPECT_EQ(ReferenceMediator::_SetPlayer.CountOf<&EnemyGUN::SetPlayerTransform>(gun), 1u);
  engine.Destroy(&gun->gameObject());
  engine.RunFrame(0.02f);
  EXPECT_EQ(ReferenceMediator::_SetPlayer.Count(), 0u);
}

// Turrets enabled after the mediator's hand-over: only those that look the player up by name
// get a target.
TEST_F(EnemyGunFixture, LateTurretFindsThePlayerByNameOnlyWhenItIsAnNPC) {
  Load();
  for (bool npc : {true, false}) {
    Template late{"LateEnemy", [npc](Engine& e) {
                    GameObject* left = nullptr;
                    auto* g = BuildTurret<EnemyGUN>(e, left, 0.5f);
                    g->isNPC = npc;
                    return &g->transform().parent()->gameObject();
                  }};
    GameObject* copy = engine.Instantiate(late);
    auto* lateGun = copy->GetComponentInChildren<EnemyGUN>();
    // 1.2 s covers the first shot at 0.1 + 0.94 = 1.04 s but not the second at 1.98 s.
    Steps(engine, 60);
    EXPECT_EQ(lateGun->_target.get(), npc ? &player->transform() : nullptr) << "isNPC " << npc;
    EXPECT_EQ(lateGun->shotsFired, npc ? 1 : 0);
    if (!npc) {
      EXPECT_FLOAT_EQ(lateGun->timer, 0.0f);  // no target: no time counted, no turning
      EXPECT_EQ(lateGun->transform().localRotation(), Quat::Identity());
    }
  }
}

// An enemy filled into a pool (made, then put away before its first frame) has its muzzles and
// bullets from the start; releasing it later makes no new objects, and it fires as any turret.
TEST_F(EnemyGunFixture, PooledTurretIsArmedBeforeItsFirstRelease) {
  Load();
  Template pooled{"PooledEnemy", [](Engine& e) {
                    GameObject* left = nullptr;
                    auto* g = BuildTurret<EnemyGUN>(e, left, 0.5f);
                    g->isNPC = true;
                    return &g->transform().parent()->gameObject();
                  }};
  GameObject* enemy = engine.Instantiate(pooled);
  enemy->SetActive(false);
  auto* pooledGun = enemy->GetComponentInChildren<EnemyGUN>(true);
  ASSERT_NE(pooledGun, nullptr);
  ASSERT_TRUE(pooledGun->_pool.has_value());
  EXPECT_EQ(pooledGun->_pool->_pool().size(), 7u);
  EXPECT_EQ(pooledGun->_pos.size(), 2u);
  auto objectCount = [this] {
    size_t n = 0;
    engine.ForEachObject([&n](GameObject&) { ++n; });
    return n;
  };
  Steps(engine, 30);
  // Counted while the enemy is put away, so bullets made on release would raise the total.
  size_t objects = objectCount();
  enemy->SetActive(true);
  Steps(engine, 60);
  EXPECT_EQ(objectCount(), objects);
  EXPECT_EQ(pooledGun->_pos.size(), 2u);  // not filled a second time when started
  EXPECT_EQ(pooledGun->shotsFired, 1);
}

TEST_F(EnemyGunFixture, RaceTurretDoesNothingInTheMenu) {
  Load(1);
  Steps(engine, 200);
  EXPECT_FALSE(gun->_pool.has_value());
  EXPECT_FALSE(gun->_activityGuns);
  EXPECT_EQ(ReferenceMediator::_SetPlayer.CountOf<&EnemyGUN::SetPlayerTransform>(gun), 0u);
}

// ---- the menu's turret ----

struct NpcGunCase {
  int scene;
  int shots;  // in 4 s
};

class NpcGunScenes : public ::testing::TestWithParam<NpcGunCase> {};

TEST_P(NpcGunScenes, WorksInTheMenuOnly) {
  Engine engine{5};
  NPCGun* gun = nullptr;
  GameObject* player = nullptr;
  engine.RegisterScene(GetParam().scene, [&](Engine& e) {
    player = e.CreateObject("Car");
    player->SetTag("Player");
    player->transform().SetPosition({0, 1, 60});
    GameObject* left = nullptr;
    gun = BuildTurret<NPCGun>(e, left, 3.0f);
  });
  engine.LoadSceneNow(GetParam().scene);
  Steps(engine, 200);
  // With the delays listed below, shots fall at 1.8 s and 3.5 s; the next, at 5.2 s, lies beyond
  // the 4 s run.
  EXPECT_EQ(gun->shotsFired, GetParam().shots);
  if (GetParam().shots == 0) return;
  EXPECT_EQ(gun->_target.get(), &player->transform());
  EXPECT_EQ(gun->_pool->_pool().size(), 5u);
  BulletDestroy* first = gun->_pool->_pool()[0];
  EXPECT_NEAR(first->_rb->velocity().z, 1500.0f * 0.02f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, NpcGunScenes,
                         ::testing::Values(NpcGunCase{1, 2},  // armed at 0.1 s, then 1.7 s apart
                                           NpcGunCase{2, 0}));

TEST(EnemyShootBulletMarker, SitsOnAnObjectAndChangesNothing) {
  Engine engine;
  GameObject* o = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    o = e.CreateObject("Marker");
    o->AddComponent<EnemyShootBullet>();
  });
  engine.LoadSceneNow(2);
  Steps(engine, 5);
  EXPECT_EQ(o->transform().position(), Vec3::Zero());
  EXPECT_TRUE(o->activeSelf());
}

}  // namespace
}  // namespace sky
