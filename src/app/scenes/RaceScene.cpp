#include "app/scenes/RaceScene.h"

#include "app/scenes/ChunkTemplates.h"
#include "app/scenes/RaceTuning.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/player/Car.h"
#include "race/player/ReferenceCamera.h"
#include "race/world/Chunk.h"
#include "race/world/ChunkPooler.h"

namespace sky {
namespace {

using namespace race_tuning;

GameObject* BuildPlayerCar(Engine& e) {
  GameObject* car = e.CreateObject("Player");
  car->SetTag("Player");
  car->transform().SetPosition(kPlayerStart);
  auto* body = car->AddComponent<RigidBody>(1.0f, false, false);
  car->AddComponent<BoxCollider>(kPlayerBodySize, true);
  GameObject* pivot = e.CreateObject("CameraPivot", &car->transform());
  pivot->transform().SetLocalPosition(kCameraPivotLocal);
  auto* motion = car->AddComponent<Car>();
  motion->_rb = body;
  motion->pivot = pivot;
  return car;
}

void BuildCamera(Engine& e, const Vec3& carPosition) {
  GameObject* camera = e.CreateObject("RaceCamera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition(carPosition + kCameraPivotLocal + kCameraOffset);
  auto* follow = camera->AddComponent<ReferenceCamera>();
  follow->defaultCamera.cameraOffset = kCameraOffset;
  follow->defaultCamera.Damping = kCameraDamping;
}

void BuildRoad(Engine& e, Node& player) {
  GameObject* first = e.Instantiate(MakeChunkTemplate(0), kFirstChunkRoot, Quat::Identity());
  GameObject* streamer = e.CreateObject("ChunkPooler");
  auto* pooler = streamer->AddComponent<ChunkPooler>();
  pooler->_player = &player;
  pooler->_first = first->GetComponent<Chunk>();
  pooler->_PosDist = kLookAhead;
  ChunkPooler::Pool pool;
  pool.tag = "chunk";
  pool._chunk = MakePooledChunkTemplates();
  pool.size = static_cast<int>(pool._chunk.size());
  pooler->pools.push_back(std::move(pool));
}

}  // namespace

void BuildRaceScene(Engine& engine) {
  GameObject* car = BuildPlayerCar(engine);
  BuildCamera(engine, car->transform().position());
  BuildRoad(engine, car->transform());
}

}  // namespace sky
