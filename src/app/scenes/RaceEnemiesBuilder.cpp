/*
 * Builds the race's opponents: pooled traffic and interceptors, one special interceptor, the boss
 * and its escort, along with obstacles on two road pieces and the "enemies" section of the dump.
 * The rig is made first, because the traffic targets and the spawn points are its children, and
 * the boss before the escort, whose flight box follows the boss's body. The player's car reaches
 * the components through listeners on context.spawner, which must therefore be set beforehand. The
 * boss is left in context for other builders.
 */
#include <string>

#include "app/DumpWriter.h"
#include "app/scenes/EnemyTemplates.h"
#include "app/scenes/RaceSceneBuilders.h"
#include "app/scenes/RaceTuning.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "race/enemies/AngryEnemyNPC.h"
#include "race/enemies/Boss.h"
#include "race/enemies/EnemyCar.h"
#include "race/enemies/EnemyCarController.h"
#include "race/enemies/EnemyNPCMove.h"
#include "race/enemies/EnemySpecialController.h"
#include "race/enemies/FollowPlayerZ.h"
#include "race/enemies/NPCSpawner.h"
#include "race/player/Car.h"
#include "race/player/FlightCorridor.h"
#include "race/player/SpawnPlayer.h"

namespace sky {
namespace {

using namespace enemy_tuning;
using Json = nlohmann::json;

Json ToJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// A waypoint as the dump names it: its road piece, its own name and its position.
Json WaypointJson(const Node* waypoint) {
  // A missing waypoint becomes a JSON null, so the "target" key is present either way.
  if (!waypoint) return nullptr;
  const Node* piece = waypoint->parent();
  // The parent's name stands for the piece: a node under the rig gives "EnemyRig", one without a
  // parent an empty string.
  return {{"piece", piece ? piece->gameObject().name() : ""},
          {"name", waypoint->gameObject().name()},
          {"position", ToJson(waypoint->position())}};
}

Json SpawnsJson(const SpawnLog& log) {
  Json out = Json::array();
  for (size_t i = 0; i < log.size(); ++i) out.push_back({{"time", log[i].time}, {"point", log[i].point}});
  return out;
}

// dz is signed: an NPC at z 130 with the player at z 100 gives 30, and one at z 80 gives -20. An
// object with neither an EnemyCar nor an EnemyNPCMove gets only its name, position and dz.
Json NpcJson(GameObject& o, const Vec3& player) {
  Json j{{"name", o.name()}, {"position", ToJson(o.transform().position())},
         {"dz", o.transform().position().z - player.z}};
  if (auto* car = o.GetComponent<EnemyCar>()) {
    j["kind"] = "traffic";
    j["steering"] = car->_trigger;
    j["target"] = WaypointJson(car->_waypoint.get());
    if (car->_rb) j["speed"] = car->_rb->velocity().Length();
  } else if (auto* move = o.GetComponent<EnemyNPCMove>()) {
    j["kind"] = "interceptor";
    j["steering"] = move->_trigger;
    j["target"] = WaypointJson(move->_waypoint.get());
    j["health"] = move->_health;
    j["relocating"] = move->_chengedPos;
  }
  return j;
}

// Serves both NPCSpawner and AngryEnemyNPC, as each keeps a _poolDictionary from tag to a queue of
// objects. Inactive entries are waiting in the pool, so they are left out.
template <class Spawner>
void AddPoolNpcs(const Spawner& spawner, const Vec3& player, Json& list) {
  for (const auto& [tag, queue] : spawner._poolDictionary) {
    for (size_t i = 0; i < queue.size(); ++i) {
      if (queue[i]->activeInHierarchy()) list.push_back(NpcJson(*queue[i], player));
    }
  }
}

// When there is no boss the key is left out altogether; the special interceptor and the escort are
// treated the same way.
void DumpBoss(Engine& engine, const Vec3& player, Json& out) {
  Boss* boss = engine.FindObjectOfType<Boss>();
  if (!boss) return;
  Vec3 p = boss->transform().position();
  out["boss"] = {{"position", ToJson(p)},          {"distance", Vec3::Distance(p, player)},
                 {"steering", boss->_trigger},     {"target", WaypointJson(boss->_waypoint.get())},
                 {"endPos", ToJson(boss->_EndPos)}, {"speed", boss->_speed}};
  if (boss->_rb) out["boss"]["velocity"] = ToJson(boss->_rb->velocity());
}

void DumpSpecial(Engine& engine, const Vec3& player, Json& out) {
  auto* special = engine.FindObjectOfType<EnemySpecialController>();
  if (!special) return;
  Vec3 p = special->transform().position();
  out["special"] = {{"position", ToJson(p)},       {"dz", p.z - player.z},
                    {"steering", special->_trigger}, {"target", WaypointJson(special->_waypoint.get())},
                    {"relocating", special->_chengedPos}, {"vert", special->_vert}};
}

// "kinematic" is false both for a body that is not kinematic and for an escort without a body.
void DumpEscort(Engine& engine, const Vec3& player, Json& out) {
  auto* escort = engine.FindObjectOfType<EnemyCarController>();
  if (!escort) return;
  Vec3 p = escort->transform().position();
  out["escort"] = {{"position", ToJson(p)},
                   {"distance", Vec3::Distance(p, player)},
                   {"steering", escort->_trigger},
                   {"target", WaypointJson(escort->_waypoint.get())},
                   {"floatSpeed", escort->_floatSpeed},
                   {"kinematic", escort->_rb && escort->_rb->isKinematic}};
}

// The "enemies" section of the driver's dump.
void DumpEnemies(Engine& engine, Json& root) {
  // In a scene with another index the dump gets no "enemies" key at all.
  if (engine.activeSceneIndex() != 2) return;
  Json out;
  GameObject* car = engine.FindWithTag("Player");
  // Without a car tagged "Player" the distances and dz values are measured from the world origin.
  Vec3 player = car ? car->transform().position() : Vec3{};
  DumpBoss(engine, player, out);
  DumpSpecial(engine, player, out);
  DumpEscort(engine, player, out);
  Json npcs = Json::array();
  // Stays a JSON null when neither spawner is found, while npcs is then an empty array.
  Json spawns;
  if (auto* traffic = engine.FindObjectOfType<NPCSpawner>()) {
    AddPoolNpcs(*traffic, player, npcs);
    spawns["traffic"] = SpawnsJson(traffic->spawnLog());
    spawns["trafficTotal"] = traffic->spawnLog().total();
  }
  if (auto* angry = engine.FindObjectOfType<AngryEnemyNPC>()) {
    AddPoolNpcs(*angry, player, npcs);
    spawns["interceptors"] = SpawnsJson(angry->spawnLog());
    Json points = Json::array();
    // An empty reference is written as null instead of being dropped, so every point keeps its
    // index in the list.
    for (const NodeRef& point : angry->_enemySpawner) points.push_back(point ? ToJson(point->position()) : Json());
    spawns["points"] = points;
  }
  out["npcs"] = npcs;
  out["spawns"] = spawns;
  root["enemies"] = out;
}

// The rig that carries the traffic spawner, its target and the spawn points along the road.
GameObject* BuildRig(Engine& e, RaceSceneContext& context) {
  GameObject* rig = e.CreateObject("EnemyRig");
  // Height and z come from the player's start, but x is 0, so the local x offsets of the rig's
  // nodes equal their world x at the start.
  rig->transform().SetPosition({0.0f, race_tuning::kPlayerStart.y, race_tuning::kPlayerStart.z});
  auto* follow = rig->AddComponent<FollowPlayerZ>();
  // The rig has no car to follow until this listener runs.
  context.spawner->AddPlacedListener([follow](GameObject& car) { follow->_player = &car.transform(); });
  return rig;
}

// The node hangs from the rig and travels with it: with the rig at z 100, a local z of 50 is world
// z 150.
Node* MakeRigNode(Engine& e, GameObject& rig, const char* name, const Vec3& local) {
  GameObject* node = e.CreateObject(name, &rig.transform());
  node->transform().SetLocalPosition(local);
  return &node->transform();
}

// The two targets are made before the templates that take them. Index 0 pairs the light target
// with the first template and index 1 the heavy one with the second.
void BuildTraffic(Engine& e, GameObject& rig) {
  Node* light = MakeRigNode(e, rig, "TrafficTargetLight", kTrafficTargetLocal[0]);
  Node* heavy = MakeRigNode(e, rig, "TrafficTargetHeavy", kTrafficTargetLocal[1]);
  GameObject* object = e.CreateObject("NPCSpawner", &rig.transform());
  object->transform().SetLocalPosition(kTrafficSpawnLocal);
  auto* spawner = object->AddComponent<NPCSpawner>();
  NPCSpawner::Pool pool;
  // The interceptor pool uses the same tag; each spawner keeps its own dictionary, so the two do
  // not meet.
  pool.tag = "npc";
  pool._cars = {MakeTrafficTemplate(0, light), MakeTrafficTemplate(1, heavy)};
  pool.size = kTrafficPoolSize;
  spawner->pools.push_back(std::move(pool));
}

// The points keep the order of kInterceptorSpawns. AngryEnemyNPC and the special interceptor both
// receive this list, so an index means the same place in each.
std::vector<NodeRef> BuildSpawnPoints(Engine& e, GameObject& rig) {
  std::vector<NodeRef> points;
  for (size_t i = 0; i < std::size(kInterceptorSpawns); ++i) {
    std::string name = "InterceptorSpawn" + std::to_string(i);
    points.push_back(MakeRigNode(e, rig, name.c_str(), kInterceptorSpawns[i]));
  }
  return points;
}

void BuildInterceptors(Engine& e, RaceSceneContext& context, const std::vector<NodeRef>& points) {
  GameObject* object = e.CreateObject("AngryEnemyNPC");
  auto* angry = object->AddComponent<AngryEnemyNPC>();
  AngryEnemyNPC::Pool pool;
  pool.tag = "npc";
  pool._EnemyNPC = {MakeInterceptorTemplate(0), MakeInterceptorTemplate(1)};
  pool.size = kInterceptorRounds;
  angry->pools.push_back(std::move(pool));
  angry->_enemySpawner = points;

  GameObject* special = e.Instantiate(MakeSpecialInterceptorTemplate(), kSpecialStart, Quat::Identity());
  auto* controller = special->GetComponent<EnemySpecialController>();
  controller->_spawnPoint = points;
  // Scheduled by name: first after 1.0, then once every kObstacleProbePeriod. Renaming the method
  // means changing this string too.
  controller->InvokeRepeating("GetDistance", 1.0f, kObstacleProbePeriod);
  context.spawner->AddPlacedListener([angry, controller](GameObject& car) {
    // Both components get the same Car, or null if the placed object has none.
    angry->_pm = car.GetComponent<Car>();
    controller->_pm = car.GetComponent<Car>();
  });
}

// The escort flies free beside the boss: its own rules set its velocity, and its box of air
// follows the boss along the road.
void BuildEscort(Engine& e, RaceSceneContext& context, GameObject& boss) {
  GameObject* escort = e.Instantiate(MakeEscortTemplate(), race_tuning::kPlayerStart + kEscortStartAhead, Quat::Identity());
  auto* controller = escort->GetComponent<EnemyCarController>();
  auto* corridor = escort->AddComponent<FlightCorridor>();  // after the controller: it bounds what it sets
  corridor->_min = kEscortBoxMin;
  corridor->_max = kEscortBoxMax;
  // The box moves with the boss's body, not the player's, so the boss has to exist by now. The
  // boss's own corridor follows the player, which keeps the escort near the race indirectly.
  corridor->_follow = boss.GetComponent<RigidBody>();
  context.spawner->AddPlacedListener([controller](GameObject& car) { controller->_player = &car; });
}

// The boss flies free in the world, launched at the player's cruise speed from its place ahead.
void BuildBoss(Engine& e, RaceSceneContext& context) {
  GameObject* boss = e.Instantiate(MakeBossTemplate(), race_tuning::kPlayerStart + kBossStartAhead, Quat::Identity());
  // Set straight away, since the boss flies before a car is placed; the template must carry a
  // RigidBody.
  boss->GetComponent<RigidBody>()->SetVelocity(kBossStartVelocity);
  auto* component = boss->GetComponent<Boss>();
  auto* corridor = boss->AddComponent<FlightCorridor>();  // after Boss: it bounds what Boss pushes
  corridor->_min = kBossBoxMin;
  corridor->_max = kBossBoxMax;
  // Until this runs, Boss has no player transform from here and the corridor has no body to
  // follow.
  context.spawner->AddPlacedListener([component, corridor](GameObject& car) {
    component->_playerTransform = &car.transform();
    corridor->_follow = car.GetComponent<RigidBody>();
  });
  // BuildRaceEnemies passes this pointer to BuildEscort next, so it must be set before BuildBoss
  // returns.
  context.boss = boss;
}

// Looked up by name before it is defined, so the first obstacle creates the material and later
// ones share it.
Material& ObstacleMaterial() {
  if (Material* m = MaterialLibrary::Find("enemy_obstacle")) return *m;
  Material m("enemy_obstacle");
  m.color = {0.05f, 0.05f, 0.07f, 1};
  m.emissionColor = {1.0f, 0.4f, 0.0f, 1};
  return MaterialLibrary::Define(m);
}

void AddObstacle(Engine& e, GameObject& chunkRoot, const char* name, const Vec3& local, const Vec3& size) {
  GameObject* obstacle = e.CreateObject(name, &chunkRoot.transform());
  obstacle->SetTag("Obstacle");
  obstacle->transform().SetLocalPosition(local);
  obstacle->AddComponent<BoxCollider>(size, false);
  GameObject* look = e.CreateObject("Look", &obstacle->transform());
  // The scale goes on a child, so the obstacle's own scale does not multiply the size already
  // given to its collider.
  look->transform().SetLocalScale(size);
  look->AddComponent<MeshRenderer>("box")->SetSharedMaterial(&ObstacleMaterial());
}

}  // namespace

// The order of the calls matters: BuildEscort dereferences context.boss, which BuildBoss fills,
// and both BuildTraffic and BuildSpawnPoints need the rig.
void BuildRaceEnemies(Engine& e, RaceSceneContext& context) {
  GameObject* rig = BuildRig(e, context);
  BuildTraffic(e, *rig);
  BuildInterceptors(e, context, BuildSpawnPoints(e, *rig));
  BuildBoss(e, context);
  BuildEscort(e, context, *context.boss);
  DumpWriter::AddSection("enemies", DumpEnemies);
}

// Pieces 2 and 4 carry obstacles beside the lanes the interceptors fly: a pillar to climb
// over and a low block with a gap under it.
void DecorateChunkEnemies(Engine& e, GameObject& chunkRoot, int variant) {
  // Positions are local to the piece. The pillar, centred at y 2 and 6 high, reaches from -1 to 5;
  // the block, centred at 0 and 1.5 high, from -0.75 to 0.75. Piece 4 swaps the sides, and other
  // variants get nothing.
  if (variant == 2) {
    AddObstacle(e, chunkRoot, "ObstaclePillar", {6.0f, 2.0f, 36.0f}, {3.0f, 6.0f, 2.0f});
    AddObstacle(e, chunkRoot, "ObstacleBlock", {-6.0f, 0.0f, 58.0f}, {4.0f, 1.5f, 3.0f});
  } else if (variant == 4) {
    AddObstacle(e, chunkRoot, "ObstaclePillar", {-6.0f, 2.0f, 30.0f}, {3.0f, 6.0f, 2.0f});
    AddObstacle(e, chunkRoot, "ObstacleBlock", {6.0f, 0.0f, 50.0f}, {4.0f, 1.5f, 3.0f});
  }
}

}  // namespace sky
