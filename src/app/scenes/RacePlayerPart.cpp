/*
 * Builds a plain player car at the start position, with a body, a box collider and a camera pivot
 * that moves with it, and leaves it in context.player.
 */
#include "app/scenes/RaceSceneParts.h"
#include "app/scenes/RaceTuning.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/player/Car.h"

namespace sky {

using namespace race_tuning;

// The player's car. (The catalogue-driven spawn replaces this plain car.)
void BuildRacePlayer(Engine& e, RaceSceneContext& context) {
  GameObject* car = e.CreateObject("Player");
  car->SetTag("Player");
  car->transform().SetPosition(kPlayerStart);
  auto* body = car->AddComponent<RigidBody>(1.0f, false, false);
  car->AddComponent<BoxCollider>(kPlayerBodySize, true);
  GameObject* pivot = e.CreateObject("CameraPivot", &car->transform());
  pivot->transform().SetLocalPosition(kCameraPivotLocal);
  auto* motion = car->AddComponent<Car>();
  // Car is handed the body and pivot made above, so both must be created first.
  motion->_rb = body;
  motion->pivot = pivot;
  context.player = car;
}

}  // namespace sky
