/*
 * Gives both enemy building steps empty bodies, so they add nothing.
 */
#include "app/scenes/RaceSceneParts.h"
#include "platform/engine/Engine.h"

namespace sky {

void BuildRaceEnemies(Engine&, RaceSceneContext&) {}

void DecorateChunkEnemies(Engine&, GameObject&, int) {}

}  // namespace sky
