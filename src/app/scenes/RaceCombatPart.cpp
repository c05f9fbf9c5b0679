/*
 * Gives the race's combat hooks empty bodies, so calling them leaves the scene as it was.
 */
#include "app/scenes/RaceSceneParts.h"
#include "platform/engine/Engine.h"

namespace sky {

void BuildRaceCombat(Engine&, RaceSceneContext&) {}

void DecorateChunkCombat(Engine&, GameObject&, int) {}

void DecorateEnemyCombat(Engine&, GameObject&, EnemyKind) {}

void DecoratePlayerCarCombat(Engine&, GameObject&) {}

}  // namespace sky
