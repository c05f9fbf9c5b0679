/*
 * Assembles the race scene by running the builders in a fixed order over one shared context. The
 * road comes first because the listener added after BuildRacePlayer needs its pooler, and the HUD
 * comes last because it uses what the earlier parts made.
 */
#include "app/scenes/RaceScene.h"

#include "app/GraphicSettings.h"
#include "app/scenes/ChunkTemplates.h"
#include "app/scenes/RaceSceneBuilders.h"
#include "app/scenes/RaceTuning.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "race/player/ReferenceCamera.h"
#include "race/player/ReferenceMediator.h"
#include "race/player/SpawnPlayer.h"
#include "race/world/Chunk.h"
#include "race/world/ChunkPooler.h"

namespace sky {
namespace {

using namespace race_tuning;

void BuildCamera(Engine& e, RaceSceneContext& context) {
  GameObject* camera = e.CreateObject("RaceCamera");
  camera->SetTag("MainCamera");
  // Start point plus pivot plus offset, so the camera begins at its follow distance from where the
  // car will stand.
  camera->transform().SetPosition(kPlayerStart + kCameraPivotLocal + kCameraOffset);
  auto* view = camera->AddComponent<Camera>();
  view->fieldOfView = kCameraFieldOfView;
  view->farClipPlane = kCameraFarPlane;
  camera->AddComponent<GraphicSettings>()->_cam = view;
  auto* follow = camera->AddComponent<ReferenceCamera>();
  follow->defaultCamera.cameraOffset = kCameraOffset;
  follow->defaultCamera.Damping = kCameraDamping;
  context.camera = camera;
}

void BuildRoad(Engine& e, RaceSceneContext& context) {
  GameObject* first = e.Instantiate(MakeChunkTemplate(0), kFirstChunkRoot, Quat::Identity());
  GameObject* streamer = e.CreateObject("ChunkPooler");
  auto* pooler = streamer->AddComponent<ChunkPooler>();
  pooler->_first = first->GetComponent<Chunk>();
  pooler->_PosDist = kLookAhead;
  ChunkPooler::Pool pool;
  pool.tag = "chunk";
  pool._chunk = MakePooledChunkTemplates();
  // Read the count before the pool is moved below; it gives one pooled piece per template.
  pool.size = static_cast<int>(pool._chunk.size());
  pooler->pools.push_back(std::move(pool));
  context.pooler = pooler;
}

}  // namespace

void BuildRaceScene(Engine& engine) {
  RaceSceneContext context;
  BuildRoad(engine, context);
  BuildRacePlayer(engine, context);
  ChunkPooler* pooler = context.pooler;
  // The listener runs after this function has returned, so it captures the pooler pointer, not the
  // local context.
  context.spawner->AddPlacedListener([pooler](GameObject& car) { pooler->_player = &car.transform(); });
  BuildCamera(engine, context);
  BuildRaceControls(engine, context);
  BuildRaceScenery(engine, context);
  BuildRaceEnemies(engine, context);
  BuildRaceCombat(engine, context);
  BuildRaceSurvival(engine, context);
  BuildRaceHud(engine, context);
  // Checked only here, once the enemy and combat parts have had their chance to set the boss.
  if (context.boss) context.mediator->_enemy = &context.boss->transform();
}

}  // namespace sky
