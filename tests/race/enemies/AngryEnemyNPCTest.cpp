/*
 * Checks the spawner that sends out interceptors from a pool: how the pool is filled, which spawn
 * points are chosen and when the first crafts appear. Make loads a scene with two craft templates
 * and a chosen number of points; tests then either spawn by hand or let time run. The pool is a
 * ring, so a spawned craft goes from the head to the tail and comes round again.
 */
#include <gtest/gtest.h>

#include "race/enemies/AngryEnemyNPC.h"
#include "race/enemies/EnemyNPCMove.h"
#include "race/enemies/EnemyTestScene.h"
#include "race/player/Car.h"

namespace sky {
namespace {

using namespace enemy_test;

// The name is captured by value because the builder runs later, when the argument may be gone.
Template Craft(const std::string& name) {
  return {name, [name](Engine& e) {
            GameObject* o = e.CreateObject(name);
            auto* move = o->AddComponent<EnemyNPCMove>();
            move->_RB = Body(*o);
            return o;
          }};
}

struct AngryFixture : ::testing::Test {
  Engine engine{5};
  AngryEnemyNPC* spawner = nullptr;
  Car* car = nullptr;

  void Make(int points) {
    Load(engine, [&, points](Engine& e) {
      car = e.CreateObject("Player")->AddComponent<Car>();
      spawner = e.CreateObject("angry")->AddComponent<AngryEnemyNPC>();
      spawner->_pm = car;
      // Size 2 means two rounds of both templates, four crafts in all.
      spawner->pools.push_back({"npc", {Craft("T0"), Craft("T1")}, 2});
      for (int i = 0; i < points; ++i) {
        GameObject* p = e.CreateObject("point" + std::to_string(i));
        // Points lie 10 apart along x, so a craft's x tells which point it used.
        p->transform().SetPosition({static_cast<float>(i) * 10.0f, 0, 40});
        spawner->_enemySpawner.push_back(&p->transform());
      }
    });
  }
  const RingQueue<GameObject*>& Queue() { return spawner->_poolDictionary.at("npc"); }
};

TEST_F(AngryFixture, PoolHoldsSizeRoundsOfEveryTemplateInOrderWithThePlayerHandedOn) {
  Make(3);
  ASSERT_EQ(Queue().size(), 4u);
  const char* expected[] = {"T0", "T1", "T0", "T1"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Queue()[i]->name(), expected[i]);
    EXPECT_FALSE(Queue()[i]->activeSelf());
    EXPECT_EQ(Queue()[i]->GetComponent<EnemyNPCMove>()->_pm.get(), car);
  }
}

TEST_F(AngryFixture, WithThreeSpawnPointsOnlyTheFirstTwoAreUsed) {
  Make(3);
  int used[3] = {0, 0, 0};
  for (int i = 0; i < 60; ++i) {
    GameObject* craft = spawner->SpawnFromPool("npc");
    ASSERT_TRUE(craft->activeSelf());
    // No frame runs after the spawn, so the craft is still on its point; adding 0.5 rounds to the
    // nearest index.
    int index = static_cast<int>(craft->transform().position().x / 10.0f + 0.5f);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    ++used[index];
    EXPECT_EQ(spawner->spawnLog()[spawner->spawnLog().size() - 1].point, index);
  }
  // The choice is random, so the limits sit well below the even share of 30.
  EXPECT_GT(used[0], 10);
  EXPECT_GT(used[1], 10);
  EXPECT_EQ(used[2], 0);
}

TEST_F(AngryFixture, ASingleSpawnPointIsAlwaysUsed) {
  Make(1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(spawner->PickSpawnIndex(), 0);
  EXPECT_EQ(spawner->SpawnFromPool("npc")->transform().position(), (Vec3{0, 0, 40}));
  // An unknown pool name gives null instead of a craft.
  EXPECT_EQ(spawner->SpawnFromPool("none"), nullptr);
}

TEST_F(AngryFixture, FirstInterceptorComesThirtySecondsIn) {
  Make(3);
  // 1499 steps of 0.02 s end at 29.98 s, one step before the first spawn.
  Steps(engine, 1499);
  EXPECT_EQ(spawner->spawnLog().size(), 0u);
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Queue()[i]->activeSelf());
  Steps(engine, 1);
  ASSERT_EQ(spawner->spawnLog().size(), 1u);
  EXPECT_NEAR(spawner->spawnLog()[0].time, 30.0, 1e-4);
  EXPECT_TRUE(Queue()[3]->activeSelf());  // the head went out and back to the tail
  Steps(engine, 1500);
  ASSERT_EQ(spawner->spawnLog().size(), 2u);
  EXPECT_NEAR(spawner->spawnLog()[1].time, 60.0, 1e-4);
}

}  // namespace
}  // namespace sky
