/*
 * Checks the bullet pools and the way bullets go back to them. A pool creates its copies up front,
 * inactive, and hands out the first free one activated; a bullet returns by deactivating itself
 * after its lifetime or a contact, or when someone else deactivates it. Load prepares the engine
 * before any pool or bullet is made, and Steps then advances it by 0.02 s each, so lifetimes are
 * counted in steps.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Engine.h"
#include "race/combat/EnemyBulletPooler.h"
#include "race/combat/PlayerBulletPooler.h"
#include "race/combat/BulletTestScene.h"

namespace sky {
namespace {

using bullet_test::Load;
using bullet_test::Steps;

struct BulletPool : ::testing::Test {
  Engine engine;
  // Optional because the pool can only be built once the engine is loaded and the test has chosen
  // its size. Declared after the engine, so it is destroyed first.
  std::optional<EnemyBulletPooler<PlayerBullet>> pool;

  void Make(int count) {
    Load(engine, 2, [](Engine&) {});
    pool.emplace(engine, bullet_test::PlayerBulletTemplate(), count);
  }
  // Counts bullets that are really in the scene: activeInHierarchy also needs every ancestor to be
  // active, not just the bullet's own flag.
  int ActiveCount() const {
    int n = 0;
    for (PlayerBullet* b : pool->_pool()) n += b->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
  }
};

TEST_F(BulletPool, EmptyPoolFailsWithNoFreeBullets) {
  Make(0);
  EXPECT_TRUE(pool->_pool().empty());
  try {
    // Must throw instead of returning null. The try block is there because the test also compares
    // the message, which EXPECT_THROW can't do.
    pool->GetFreeElement();
    FAIL() << "an empty pool handed out a bullet";
  } catch (const NoFreeBullets& e) {
    EXPECT_STREQ(e.what(), "No free bullets");
  }
}

TEST_F(BulletPool, MakesInactiveCopiesAtTheRootAndHandsOutTheFirstFreeActivated) {
  Make(3);
  ASSERT_EQ(pool->_pool().size(), 3u);
  EXPECT_EQ(ActiveCount(), 0);
  for (PlayerBullet* b : pool->_pool()) EXPECT_EQ(b->transform().parent(), nullptr);
  PlayerBullet* first = pool->GetFreeElement();
  EXPECT_EQ(first, pool->_pool()[0]);
  EXPECT_TRUE(first->gameObject().activeInHierarchy());
  EXPECT_EQ(pool->GetFreeElement(), pool->_pool()[1]);
  pool->_pool()[0]->gameObject().SetActive(false);
  EXPECT_EQ(pool->GetFreeElement(), pool->_pool()[0]);  // freed again, first in creation order
}

TEST_F(BulletPool, ExhaustedPoolFailsEvenWithAutoExpandAndChangesNothing) {
  Make(2);
  // The pool stays at two bullets with this flag on, so callers have to handle NoFreeBullets
  // whatever the setting.
  pool->Set_autoExp(true);
  pool->GetFreeElement();
  pool->GetFreeElement();
  EXPECT_THROW(pool->GetFreeElement(), NoFreeBullets);
  // Starts as a real bullet so that the null afterwards proves a failed search overwrites the
  // caller's pointer.
  PlayerBullet* none = pool->_pool()[0];
  EXPECT_FALSE(pool->HasFreeElement(none));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(pool->_pool().size(), 2u);
  EXPECT_EQ(ActiveCount(), 2);
}

// With a container given, copies become its children instead of root objects. The search still
// succeeds under an inactive holder, so a true result doesn't mean that the bullet is visible in
// the scene. The fixture's own pool stays unused here.
TEST_F(BulletPool, CopiesGoUnderTheContainerAndCountAsBusyWhileItIsInactive) {
  Load(engine, 2, [](Engine&) {});
  GameObject* holder = engine.CreateObject("Holder");
  PlayerBulletPooler<PlayerBullet> own(engine, bullet_test::PlayerBulletTemplate(), 1, &holder->transform());
  EXPECT_EQ(own._container(), &holder->transform());
  EXPECT_EQ(own._pool()[0]->transform().parent(), &holder->transform());
  holder->SetActive(false);
  PlayerBullet* b = nullptr;
  EXPECT_TRUE(own.HasFreeElement(b));  // its own flag is set on, but the holder keeps it out of the scene
  EXPECT_FALSE(b->gameObject().activeInHierarchy());
}

// Lifetimes: 0.02 s frames, one physics step each.
TEST_F(BulletPool, UntouchedBulletRetiresAfterItsTimerAndIsFreeAgain) {
  Make(1);
  PlayerBullet* b = pool->GetFreeElement();
  // 149 steps are 2.98 s, the last moment at which the 3 s lifetime must still be running.
  Steps(engine, 149);
  EXPECT_TRUE(b->gameObject().activeSelf());
  Steps(engine, 1);  // 3 s
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(pool->GetFreeElement(), b);
}

// Retiring early has to drop the running timer. If the first one survived, it would switch the
// bullet off 50 steps into its second flight, long before the 150 it is due.
TEST_F(BulletPool, TakenAgainAfterAContactABulletRunsAFullNewLifetime) {
  Make(1);
  PlayerBullet* b = pool->GetFreeElement();
  Steps(engine, 100);  // 2 s of the first lifetime
  // Calls the handler directly with an empty contact, so the test needs no collider or second
  // body.
  b->OnContact(ContactInfo{});
  EXPECT_FALSE(b->gameObject().activeSelf());
  ASSERT_EQ(pool->GetFreeElement(), b);
  Steps(engine, 149);  // the first lifetime would have ended 1 s after the second began
  EXPECT_TRUE(b->gameObject().activeSelf());
  Steps(engine, 1);
  EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(BulletPool, TimeScaleZeroFreezesTheLifetime) {
  Make(1);
  PlayerBullet* b = pool->GetFreeElement();
  engine.SetTimeScale(0.0f);
  // 10 s of steps at time scale 0, over three times the lifetime. None of it may count, and the
  // bullet then still retires within the 150 steps that follow.
  Steps(engine, 500);
  EXPECT_TRUE(b->gameObject().activeSelf());
  engine.SetTimeScale(1.0f);
  Steps(engine, 150);
  EXPECT_FALSE(b->gameObject().activeSelf());
}

// How each kind leaves flight: the player's bullet always stops, the enemy's keeps its speed.
struct RetireCase {
  // Becomes the last part of the test's name, so it must be unique and hold only characters that
  // GoogleTest accepts there.
  const char* name;
  bool player;
  bool byContact;  // else by its lifetime
  bool stops;
};

class BulletRetirement : public ::testing::TestWithParam<RetireCase> {};

TEST_P(BulletRetirement, VelocityAfterRetirement) {
  const RetireCase& c = GetParam();
  Engine engine;
  Load(engine, 2, [](Engine&) {});
  GameObject* object = engine.Instantiate(c.player ? bullet_test::PlayerBulletTemplate(0.5f)
                                                   : bullet_test::EnemyBulletTemplate(0.5f));
  auto* body = object->GetComponent<RigidBody>();
  Steps(engine, 1);
  // Set after the first step so that it replaces any speed the body has gained by then; the check
  // at the end needs exactly 40.
  body->SetVelocity({0, 0, 40});
  Steps(engine, 2);
  if (c.byContact) {
    // Sends the contact to every component, so the same loop serves both kinds without knowing
    // which class handles it.
    for (const auto& comp : object->components()) comp->OnContact(ContactInfo{});
  } else {
    // With the three steps before, this makes 0.66 s, past the 0.5 s lifetime given to the
    // templates.
    Steps(engine, 30);
  }
  ASSERT_FALSE(object->activeSelf());
  EXPECT_EQ(body->velocity(), c.stops ? Vec3::Zero() : Vec3(0, 0, 40));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletRetirement,
                         ::testing::Values(RetireCase{"PlayerByLifetime", true, false, true},
                                           RetireCase{"PlayerByContact", true, true, true},
                                           RetireCase{"EnemyByLifetime", false, false, false},
                                           RetireCase{"EnemyByContact", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A solid bullet that runs into a solid wall retires on the contact.
TEST(BulletContact, SolidBulletRetiresOnTouchingAWall) {
  Engine engine;
  Load(engine, 2, [](Engine& e) {
    GameObject* wall = e.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>(Vec3{10, 10, 1}, false);
  });
  // A lifetime of 3 s against 0.42 s of simulation, so only the contact can retire the bullet. At
  // 20 units a second it could cover 8 units in the 20 steps, well beyond the wall.
  EnemyBulletPooler<BulletDestroy> pool(engine, bullet_test::EnemyBulletTemplate(3.0f, true), 1);
  BulletDestroy* b = pool.GetFreeElement();
  Steps(engine, 1);
  b->_rb->SetVelocity({0, 0, 20});
  Steps(engine, 20);  // 0.4 s: the wall is 4.3 units away
  EXPECT_FALSE(b->gameObject().activeSelf());
}

// A target that deactivates a player bullet (the boss, an interceptor) must not leave it its
// speed: the next shot's push would add to it.
TEST(BulletContact, PlayerBulletRetiredByATargetStops) {
  Engine engine;
  Load(engine, 2, [](Engine&) {});
  EnemyBulletPooler<PlayerBullet> pool(engine, bullet_test::PlayerBulletTemplate(), 1);
  PlayerBullet* b = pool.GetFreeElement();
  Steps(engine, 1);
  b->_rb->SetVelocity({0, 0, 65});
  Steps(engine, 1);
  // Neither a contact nor the timer is involved, so the stop has to come from the deactivation
  // itself. It must also be immediate, as no step runs before the check.
  b->gameObject().SetActive(false);
  EXPECT_EQ(b->_rb->velocity(), Vec3::Zero());
}

}  // namespace
}  // namespace sky
