/*
 * Checks how NPCSpawner fills a pool of cars, releases them in turn and times its own releases.
 * Make loads a spawner with one pool called "npc"; its start already releases one car, so each
 * test begins with one release done. A released car moves from the head of the queue to the tail,
 * and the tests rely on that order to tell which instance comes next. The spawn log supplies
 * release times and counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "race/enemies/NPCSpawner.h"
#include "race/enemies/EnemyTestScene.h"

namespace sky {
namespace {

using namespace enemy_test;

Template Named(const std::string& name) {
  // The name is captured by value because the pool calls the factory long after this function has
  // returned.
  return {name, [name](Engine& e) { return e.CreateObject(name); }};
}

struct NPCSpawnerFixture : ::testing::Test {
  Engine engine{11};
  NPCSpawner* spawner = nullptr;

  void Make(int size, std::vector<Template> cars, Quat rotation = Quat::Identity()) {
    Load(engine, [&, size, cars, rotation](Engine& e) {
      GameObject* o = e.CreateObject("spawner");
      o->transform().SetPositionAndRotation({0, 5, 100}, rotation);
      spawner = o->AddComponent<NPCSpawner>();
      spawner->pools.push_back({"npc", cars, size});
    });
  }
  // Returns a reference to the live queue, so indices shift with each release. at() throws if the
  // pool was never made.
  const RingQueue<GameObject*>& Queue() { return spawner->_poolDictionary.at("npc"); }
};

TEST_F(NPCSpawnerFixture, PoolIsMadeInactiveUnderTheSpawnerWithBodiesAndReleasesAtOnce) {
  Make(3, {Named("a")});
  ASSERT_EQ(Queue().size(), 3u);
  // The start released the head at once; it went back to the tail.
  EXPECT_TRUE(Queue()[2]->activeSelf());
  for (size_t i = 0; i < 2; ++i) {
    GameObject* car = Queue()[i];
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(car->transform().parent(), &spawner->transform());
    RigidBody* body = car->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity);
  }
  EXPECT_EQ(spawner->spawnLog().size(), 1u);
  EXPECT_EQ(spawner->spawnLog()[0].time, 0.0);
}

// With instances a, b, c the start turns the queue into b, c, a. Two more releases give c, a, b
// and then a, b, c, so the next one hands out a again, although it is still active and has been
// moved away.
TEST_F(NPCSpawnerFixture, FourthReleaseOfAPoolOfThreeTakesTheFirstInstanceAgain) {
  Make(3, {Named("a")});
  GameObject* first = Queue()[2];  // released by the start
  GameObject* second = spawner->SpawnFromPool("npc");
  GameObject* third = spawner->SpawnFromPool("npc");
  EXPECT_NE(second, first);
  EXPECT_NE(third, first);
  EXPECT_NE(second, third);
  first->transform().SetPosition({50, 50, 50});  // wherever it is now
  EXPECT_EQ(spawner->SpawnFromPool("npc"), first);
  EXPECT_EQ(spawner->SpawnFromPool("nothing"), nullptr);
}

// A yaw of 90 degrees turns forward into +x, so a car that ignored the spawner's rotation would
// fail the direction check. The local position is read before the frame runs, since the velocity
// then carries the car off its lane point. The 40 frames last 0.8 s, less than the shortest gap,
// so no timed release comes in between.
TEST_F(NPCSpawnerFixture, ReleasePlacesOnALaneWithTheSpawnersOrientationAndSpeed) {
  Quat turned = Quat::Euler(0, 90, 0);
  Make(4, {Named("a")}, turned);
  int lanes[2] = {0, 0};
  for (int i = 0; i < 40; ++i) {
    GameObject* car = spawner->SpawnFromPool("npc");
    Vec3 local = car->transform().localPosition();
    ASSERT_FLOAT_EQ(std::fabs(local.x), NPCSpawner::kLaneOffset);
    EXPECT_EQ(local.y, 0.0f);
    EXPECT_EQ(local.z, 0.0f);
    ++lanes[local.x > 0 ? 0 : 1];
    EXPECT_TRUE(car->transform().rotation() == turned);
    engine.RunFrame(0.02f);  // the velocity reaches the body at the next step
    Vec3 v = car->GetComponent<RigidBody>()->velocity();
    EXPECT_GE(v.Length(), 22.0f - 1e-3f);
    EXPECT_LE(v.Length(), 25.0f + 1e-3f);
    EXPECT_NEAR(v.Normalized().x, 1.0f, 1e-4f);  // the spawner's forward after the turn
  }
  EXPECT_GT(lanes[0], 5);
  EXPECT_GT(lanes[1], 5);
}

TEST_F(NPCSpawnerFixture, ReleasesFollowEvery116Or212Seconds) {
  Make(8, {Named("a"), Named("b")});
  // In 30 s, even gaps of 2.12 s throughout fit 14 releases after the one at time 0, so more than
  // 14 entries are certain. The tolerance is just over one 0.02 s frame, as a release can only
  // happen on a frame.
  Steps(engine, 50 * 30);
  const SpawnLog& log = spawner->spawnLog();
  ASSERT_GT(log.size(), 14u);
  for (size_t i = 1; i < log.size(); ++i) {
    double gap = log[i].time - log[i - 1].time;
    EXPECT_TRUE(std::fabs(gap - 1.16) < 0.021 || std::fabs(gap - 2.12) < 0.021) << gap;
  }
}

TEST_F(NPCSpawnerFixture, DeactivatingTheSpawnerStopsTheReleases) {
  Make(3, {Named("a")});
  Steps(engine, 10);
  spawner->gameObject().SetActive(false);
  size_t before = spawner->spawnLog().total();
  // 300 steps are 6 s, long enough for at least two releases at the longest gap if the timer were
  // still running.
  Steps(engine, 300);
  EXPECT_EQ(spawner->spawnLog().total(), before);
}

}  // namespace
}  // namespace sky
