/*
 * Checks the ways road pieces are laid out as an object moves: from a pool whose instances are
 * reused, by creating chunks and destroying old ones, and at a fixed pitch with the oldest piece
 * carried to the far end. Chunks are joined by their markers, so where a new one lands depends on
 * the end marker of the one before it. The streaming tests set a position and run one frame, after
 * which the component has reacted. A last test covers the creation of an empty road parent.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "race/world/Chunk.h"
#include "race/world/ChunkPooler.h"
#include "race/world/ChunkSpawner.h"
#include "race/world/MapCreator.h"
#include "race/world/RoadGenerator.h"

namespace sky {
namespace {

// A chunk 50 long whose begin marker sits 5 units into it.
Template ChunkTemplate(const std::string& name) {
  // The builder runs later than this function, so it keeps its own copy of the name.
  return {name, [name](Engine& e) {
            GameObject* root = e.CreateObject(name);
            auto* chunk = root->AddComponent<Chunk>();
            GameObject* b = e.CreateObject("begin", &root->transform());
            b->transform().SetLocalPosition({0, 0, 5});
            GameObject* en = e.CreateObject("end", &root->transform());
            // The markers are 55 - 5 = 50 apart, so joining a begin marker to z = 55 puts the
            // chunk's root at z = 50.
            en->transform().SetLocalPosition({0, 0, 55});
            chunk->_begin = &b->transform();
            chunk->_end = &en->transform();
            return root;
          }};
}

struct StreamFixture : ::testing::Test {
  Engine engine;
  GameObject* player = nullptr;
  Chunk* first = nullptr;

  // The player and the first chunk are made before the extra builder runs, so that builder can
  // wire its component to them.
  void Scene(std::function<void(Engine&)> more) {
    engine.RegisterScene(2, [this, more](Engine& e) {
      player = e.CreateObject("Player");
      first = e.Instantiate(ChunkTemplate("first"))->GetComponent<Chunk>();  // end at z = 55
      more(e);
    });
    engine.LoadSceneNow(2);
  }
  // A pooler with no look-ahead and a "chunk" pool of templates A, B and C.
  ChunkPooler* PoolerOfThree() {
    ChunkPooler* pooler = nullptr;
    // Scene loads at once, so the lambda runs while the local pooler pointer is alive and has
    // filled it before the return below.
    Scene([&](Engine& e) {
      pooler = e.CreateObject("pooler")->AddComponent<ChunkPooler>();
      pooler->_player = &player->transform();
      pooler->_first = first;
      pooler->_PosDist = 0.0f;
      ChunkPooler::Pool pool;
      pool.tag = "chunk";
      pool._chunk = {ChunkTemplate("A"), ChunkTemplate("B"), ChunkTemplate("C")};
      pooler->pools.push_back(pool);
    });
    return pooler;
  }
  void MovePlayerTo(float z) {
    // The position is set before the frame runs, so the streaming component sees it in that same
    // frame.
    player->transform().SetPosition({0, 0, z});
    engine.RunFrame(0.02f);
  }
};

TEST_F(StreamFixture, PoolerRecyclesInstancesInAFixedCycle) {
  ChunkPooler* pooler = PoolerOfThree();
  ASSERT_EQ(pooler->_poolDictionary.at("chunk").size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(pooler->_poolDictionary.at("chunk")[i]->activeSelf());

  // With no look-ahead a chunk is placed only once the player passes the end marker.
  MovePlayerTo(55.0f);
  // Standing exactly on the marker at 55 does not count as past it.
  EXPECT_EQ(pooler->_spawnedChunks.back(), first);
  MovePlayerTo(55.5f);
  GameObject* a = &pooler->_spawnedChunks.back()->gameObject();
  EXPECT_EQ(a->name(), "A");
  EXPECT_TRUE(a->activeSelf());
  // Its begin marker lands on the first chunk's end marker.
  EXPECT_EQ(pooler->_spawnedChunks.back()->_begin->position(), (Vec3{0, 0, 55}));
  // The first chunk has left the list, which now holds the newest one alone, but it was not
  // destroyed: its position is still read below.
  EXPECT_EQ(pooler->_spawnedChunks.size(), 1u);
  EXPECT_EQ(first->gameObject().transform().position(), (Vec3{0, 0, 0}));  // never moved

  // A's root stands at 50, so its end is at 105 and 106 is past it. B then ends at 155 and C at
  // 205, and 206 brings A back with its begin marker on 205, which puts its root at 200.
  MovePlayerTo(106.0f);  // B
  MovePlayerTo(156.0f);  // C
  MovePlayerTo(206.0f);  // A again, lifted from behind
  EXPECT_EQ(&pooler->_spawnedChunks.back()->gameObject(), a);
  EXPECT_EQ(a->transform().position().z, 200.0f);
}

TEST_F(StreamFixture, PoolerPlacesOneChunkPerFrameAndIgnoresUnknownTags) {
  ChunkPooler* pooler = PoolerOfThree();
  MovePlayerTo(500.0f);  // far beyond: still one chunk this frame
  EXPECT_EQ(pooler->_spawnedChunks.back()->_end->position().z, 105.0f);
  engine.RunFrame(0.02f);
  // The player has not moved, yet another chunk of 50 is added: 55 + 50 = 105 in the first frame,
  // 155 in this one.
  EXPECT_EQ(pooler->_spawnedChunks.back()->_end->position().z, 155.0f);
  Chunk* last = pooler->_spawnedChunks.back();
  // An unknown tag gives null and must leave the list of placed chunks as it was.
  EXPECT_EQ(pooler->SpawnFromPool("nope"), nullptr);
  EXPECT_EQ(pooler->_spawnedChunks.back(), last);
}

TEST_F(StreamFixture, SpawnerKeepsAtMostTwoChunksAndDestroysTheOldest) {
  ChunkSpawner* spawner = nullptr;
  Scene([&](Engine& e) {
    spawner = e.CreateObject("spawner")->AddComponent<ChunkSpawner>();
    spawner->_player = &player->transform();
    spawner->_first = first;
    spawner->_PosDist = 10.0f;
    spawner->_chunks = {ChunkTemplate("X")};
  });
  // Unlike the raw pointer, the reference turns false once its object is destroyed, which the last
  // check relies on.
  ObjectRef firstRef(&first->gameObject());
  MovePlayerTo(46.0f);  // 46 > 55 - 10
  EXPECT_EQ(spawner->_spawnedChunks.size(), 2u);
  EXPECT_EQ(spawner->_spawnedChunks.back()->_begin->position(), (Vec3{0, 0, 55}));
  // The second chunk ends at 55 + 50 = 105, so the look-ahead of 10 is reached once the player is
  // beyond 95.
  MovePlayerTo(96.0f);
  EXPECT_EQ(spawner->_spawnedChunks.size(), 2u);
  EXPECT_FALSE(firstRef);  // destroyed at the end of that frame
}

TEST(RoadGeneratorTest, LaysPiecesAtAFixedPitchAndRecyclesTheOldest) {
  Engine engine;
  RoadGenerator* road = nullptr;
  GameObject* watched = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    watched = e.CreateObject("enemy");
    road = e.CreateObject("road")->AddComponent<RoadGenerator>();
    road->_prefabsMap = {Template{"piece", [](Engine& en) { return en.CreateObject("piece"); }}};
    road->_enemyPos = &watched->transform();
  });
  engine.LoadSceneNow(2);
  ASSERT_EQ(road->_spawned.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(road->_spawned[static_cast<size_t>(i)]->transform().position().z, 105.0f * static_cast<float>(i));
    EXPECT_EQ(road->_spawned[static_cast<size_t>(i)]->transform().parent(), &road->transform());
  }
  engine.RunFrame(0.02f);
  EXPECT_EQ(road->_spawned.front()->transform().position().z, 0.0f);
  // The watched object travels towards negative z. At -106 it is more than one pitch of 105 away,
  // so the piece at 0 moves behind the last one: 420 + 105 = 525.
  watched->transform().SetPosition({0, 0, -106});
  engine.RunFrame(0.02f);
  EXPECT_EQ(road->_spawned.size(), 5u);
  EXPECT_EQ(road->_spawned.front()->transform().position().z, 105.0f);
  EXPECT_EQ(road->_spawned.back()->transform().position().z, 525.0f);
}

TEST(MapCreatorTest, CreateEmptyKeepsACopyNamedNewRoadAtTheOrigin) {
  Engine engine;
  auto* creator = engine.CreateObject("creator")->AddComponent<MapCreator>();
  creator->CreateEmpty();
  // Ends the test here if no parent was kept, before the checks below go through the reference.
  ASSERT_TRUE(creator->_parent);
  EXPECT_EQ(creator->_parent->name(), "newRoad");
  EXPECT_EQ(creator->_parent->transform().position(), Vec3{});
}

}  // namespace
}  // namespace sky
