/*
 * Empty scenery hooks: calling them adds nothing to the race scene.
 */
#include "app/scenes/RaceSceneParts.h"
#include "platform/engine/Engine.h"

namespace sky {

void BuildRaceScenery(Engine&, RaceSceneContext&) {}

void DecorateChunkScenery(Engine&, GameObject&, int) {}

}  // namespace sky
