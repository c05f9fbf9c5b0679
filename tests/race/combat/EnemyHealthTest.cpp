/*
 * Feeds hits to a boss's EnemyTrigger and follows them in two directions: into the player's stats
 * and event counter, and through the trigger's damage callback into EnemyUI, which lowers health,
 * bar and shield and ends in the explosion and the WIN callback. Most hits are given directly with
 * GetIncomingDamage; the last test lets real bullets fly into the volume. The two directions are
 * separate, so a hit can still be credited when the health component no longer listens.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EventsDataBase.h"
#include "core/SOGamePlayer.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "race/combat/BulletTestScene.h"
#include "race/combat/EnemyBulletPooler.h"
#include "race/combat/EnemyTrigger.h"
#include "race/combat/EnemyUI.h"

namespace sky {
namespace {

using bullet_test::Steps;

struct WinProbe {
  int wins = 0;
  void Won() { ++wins; }
};

// A boss with its hit volume (EnemyTrigger) and a health component on a bar, as the race has them.
struct EnemyHealthFixture : ::testing::Test {
  Engine engine;
  SOGamePlayer stats;
  EventsDataBase events;
  GameObject* boss = nullptr;
  EnemyTrigger* trigger = nullptr;
  EnemyUI* health = nullptr;
  Image* bar = nullptr;
  MeshRenderer* shield = nullptr;
  ParticleEffect* explosion = nullptr;
  WinProbe probe;

  EnemyHealthFixture() {
    EventBase event;
    // _task and _countTask are read in parallel: the damage task has the target 100, the kills
    // task 10.
    event._task = {EventBase::TaskEvent::damage, EventBase::TaskEvent::kills};
    event._countTask = {100, 10};
    events.IsActive = true;
    events._bdEventBase = {event};
    EnemyUI::WIN.Subscribe<&WinProbe::Won>(&probe);
  }
  // WIN is static and outlives the fixture, so a probe left subscribed would be called after its
  // own end.
  ~EnemyHealthFixture() override { EnemyUI::WIN.Unsubscribe<&WinProbe::Won>(&probe); }

  void Load(float carHP = 100.0f) {
    engine.RegisterScene(2, [this](Engine& e) {
      boss = e.CreateObject("Boss");
      boss->SetTag("Enemy");
      boss->transform().SetPosition({0, 2, 15});
      boss->AddComponent<RigidBody>(5.0f, false, true);
      boss->AddComponent<BoxCollider>(Vec3{4, 2, 8}, true);
      trigger = boss->AddComponent<EnemyTrigger>();
      trigger->_sogp = &stats;
      trigger->_eventBase = &events;
      GameObject* mesh = e.CreateObject("Shield", &boss->transform());
      shield = mesh->AddComponent<MeshRenderer>("sphere");
      shield->SetEnabled(false);
      explosion = e.CreateObject("Explosion")->AddComponent<ParticleEffect>("explosion");
      GameObject* barObject = e.CreateObject("BossHealthBar");
      bar = barObject->AddComponent<Image>();
      health = barObject->AddComponent<EnemyUI>();
      health->_enemyHP = bar;
      health->_enemy = boss;
      health->_PS = explosion;
      health->_MR = shield;
    });
    engine.LoadSceneNow(2);
    // What the player's car does when it starts.
    health->_enemyHealth = carHP + carHP * 0.1f;
    // Hits lower realHelth, and the bar shows it as a share of the full amount. With carHP 100
    // both start at 110, and a hit of 11 leaves 99 / 110 = 0.9 of the bar.
    health->realHelth = health->_enemyHealth;
  }
};

// ---- credits of one hit ----

struct CreditCase {
  float damage;
  float rating;
};

class EnemyHitCredit : public EnemyHealthFixture, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(EnemyHitCredit, DamageMoneyAndRoundedRating) {
  Load();
  // Starting from 1 instead of 0 shows that the 0.05 for a hit is added to what is there, whatever
  // the damage.
  stats._cm = 1.0f;
  trigger->GetIncomingDamage(GetParam().damage);
  EXPECT_FLOAT_EQ(stats._damage, GetParam().damage);
  EXPECT_FLOAT_EQ(stats._rating, GetParam().rating);
  EXPECT_FLOAT_EQ(stats._cm, 1.05f);
  EXPECT_FLOAT_EQ(EnemyTrigger::RatingOf(GetParam().damage), GetParam().rating);
}

// The rating is 0.01 for each 100 damage, rounded to whole steps with halves going up: 49 gives 0,
// 50 gives one step, and 250 is 2.5 steps and gives 0.03, where rounding halves to even would give
// 0.02.
INSTANTIATE_TEST_SUITE_P(Hits, EnemyHitCredit,
                         ::testing::Values(CreditCase{10.0f, 0.0f}, CreditCase{49.0f, 0.0f}, CreditCase{50.0f, 0.01f},
                                           CreditCase{60.0f, 0.01f}, CreditCase{150.0f, 0.02f},
                                           CreditCase{250.0f, 0.03f}, CreditCase{1000.0f, 0.1f}));

TEST_F(EnemyHealthFixture, DamageTaskCounterStopsOnceItReachedItsTarget) {
  Load(1000.0f);
  // 95 is below the target of 100, so the whole 20 is added; at 115 the counter is past it and
  // stays, while the total damage goes on to 40.
  stats._EvDamage = 95.0f;
  trigger->GetIncomingDamage(20.0f);
  EXPECT_FLOAT_EQ(stats._EvDamage, 115.0f);  // the last hit may pass the target
  trigger->GetIncomingDamage(20.0f);
  EXPECT_FLOAT_EQ(stats._EvDamage, 115.0f);
  EXPECT_FLOAT_EQ(stats._damage, 40.0f);
}

struct EventsCase {
  const char* name;
  bool active;
  bool withEvent;
  bool damageTask;
  float expected;
};

class EnemyEventCredit : public EnemyHealthFixture, public ::testing::WithParamInterface<EventsCase> {};

TEST_P(EnemyEventCredit, OnlyAnActiveEventWithADamageTaskCounts) {
  const EventsCase& c = GetParam();
  Load();
  events.IsActive = c.active;
  if (!c.withEvent) events._bdEventBase.clear();
  // Indexing the first event relies on no case both emptying the catalogue and dropping the damage
  // task.
  if (!c.damageTask) events._bdEventBase[0]._task = {EventBase::TaskEvent::kills};
  trigger->GetIncomingDamage(30.0f);
  EXPECT_FLOAT_EQ(stats._EvDamage, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, EnemyEventCredit,
                         ::testing::Values(EventsCase{"Active", true, true, true, 30.0f},
                                           EventsCase{"FeatureOff", false, true, true, 0.0f},
                                           EventsCase{"EmptyCatalogue", true, false, true, 0.0f},
                                           EventsCase{"NoDamageTask", true, true, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the boss's health ----

TEST_F(EnemyHealthFixture, TenHitsOfElevenKillTheBossOfACarWithHealth100AndRaiseWinOnce) {
  Load(100.0f);
  EXPECT_FLOAT_EQ(health->realHelth, 110.0f);
  for (int hit = 1; hit <= 9; ++hit) {
    trigger->GetIncomingDamage(11.0f);
    EXPECT_NEAR(bar->fillAmount(), (110.0f - 11.0f * hit) / 110.0f, 1e-5f) << "hit " << hit;
  }
  EXPECT_TRUE(boss->activeSelf());
  EXPECT_EQ(probe.wins, 0);
  // Moved just before the killing hit, so the explosion must take the boss's position at its death
  // and not the one it started with.
  boss->transform().SetPosition({3, 4, 50});
  trigger->GetIncomingDamage(11.0f);
  EXPECT_LE(health->realHelth, 0.0f);
  EXPECT_FALSE(boss->activeSelf());
  EXPECT_TRUE(explosion->isPlaying());
  EXPECT_EQ(explosion->transform().position(), Vec3(3, 4, 50));
  EXPECT_EQ(probe.wins, 1);
  EXPECT_NEAR(bar->fillAmount(), 11.0f / 110.0f, 1e-4f);  // the bar keeps its last fill
  EXPECT_EQ(EnemyTrigger::_getDamage.CountOf<&EnemyUI::UISetDamage>(health), 0u);

  // A later hit (the volume is gone with the boss here, so it comes straight in) still credits
  // the player but no longer reaches the dead boss.
  trigger->GetIncomingDamage(11.0f);
  EXPECT_EQ(probe.wins, 1);
  EXPECT_LE(health->realHelth, 0.0f);
  // The tenth hit brought health to about 0; had the eleventh still counted, it would stand near
  // -11.
  EXPECT_GT(health->realHelth, -1.0f);
  EXPECT_FLOAT_EQ(stats._damage, 121.0f);
  EXPECT_NEAR(stats._cm, 11 * 0.05f, 1e-5f);
}

TEST_F(EnemyHealthFixture, HitEqualToTheRemainingHealthKills) {
  Load(100.0f);
  trigger->GetIncomingDamage(100.0f);
  EXPECT_TRUE(boss->activeSelf());
  trigger->GetIncomingDamage(10.0f);
  EXPECT_FLOAT_EQ(health->realHelth, 0.0f);
  EXPECT_FALSE(boss->activeSelf());
  EXPECT_EQ(probe.wins, 1);
}

TEST_F(EnemyHealthFixture, EveryHitShowsTheShieldForAThirdOfASecond) {
  Load(100.0f);
  trigger->GetIncomingDamage(1.0f);
  EXPECT_TRUE(shield->enabled());
  Steps(engine, 10);
  trigger->GetIncomingDamage(1.0f);  // 0.2 s later: the first call still hides it at 0.3 s
  Steps(engine, 6);
  EXPECT_FALSE(shield->enabled());
  trigger->GetIncomingDamage(1.0f);  // at 0.32 s; the second hit's call still hides it at 0.5 s
  Steps(engine, 8);
  // Now at 0.48 s. The third hit alone would keep the shield until 0.62 s, but hits do not cancel
  // earlier hide calls, so the second one ends it at 0.5 s.
  EXPECT_TRUE(shield->enabled());
  Steps(engine, 2);
  EXPECT_FALSE(shield->enabled());
}

TEST_F(EnemyHealthFixture, HealthDisabledAndEnabledAgainTakesNoMoreHits) {
  Load(100.0f);
  EXPECT_FALSE(explosion->isPlaying());  // stopped when it started
  health->SetEnabled(false);
  health->SetEnabled(true);
  trigger->GetIncomingDamage(50.0f);
  EXPECT_FLOAT_EQ(health->realHelth, 110.0f);
  // The hit is still credited, which shows that it was the health component that stopped listening
  // and not the trigger that stopped working.
  EXPECT_FLOAT_EQ(stats._damage, 50.0f);
}

// ---- bullets entering the volume ----

TEST_F(EnemyHealthFixture, PlayerBulletEnteringTheVolumeIsAHitAndRetires) {
  Load(100.0f);
  EnemyBulletPooler<PlayerBullet> pool(engine, bullet_test::PlayerBulletTemplate(), 1);
  EnemyBulletPooler<BulletDestroy> enemyPool(engine, bullet_test::EnemyBulletTemplate(), 1);
  BulletDestroy* foreign = enemyPool.GetFreeElement();
  foreign->transform().SetPosition({0, 2, 5});
  PlayerBullet* shot = pool.GetFreeElement();
  shot->_damage = 12.5f;
  shot->transform().SetPosition({0, 2, 3});
  Steps(engine, 1);
  // At speed 60 the shot needs about 0.13 s from z = 3 to the face at z = 11, and 15 frames would
  // carry it 18 units. Both bullets live 3 s, so one that retires within this time was stopped by
  // the hit and not by its timer.
  shot->_rb->SetVelocity({0, 0, 60});
  foreign->_rb->SetVelocity({0, 0, 60});
  Log::StartCapture();
  Steps(engine, 15);  // 0.3 s: both reach the hull's near face at z = 11
  std::string log = Log::StopCapture();
  EXPECT_FALSE(shot->gameObject().activeSelf());
  EXPECT_TRUE(foreign->gameObject().activeSelf());  // an enemy bullet is ignored
  EXPECT_FLOAT_EQ(health->realHelth, 110.0f - 12.5f);
  EXPECT_FLOAT_EQ(stats._damage, 12.5f);
  EXPECT_NE(log.find("take a damage :12.5"), std::string::npos);
}

}  // namespace
}  // namespace sky
