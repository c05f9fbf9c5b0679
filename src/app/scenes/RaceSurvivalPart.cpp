/*
 * Empty survival hooks: the race scene, its chunks and the player car stay unchanged.
 */
#include "app/scenes/RaceSceneParts.h"
#include "platform/engine/Engine.h"

namespace sky {

void BuildRaceSurvival(Engine&, RaceSceneContext&) {}

void DecorateChunkSurvival(Engine&, GameObject&, int) {}

void DecoratePlayerCarSurvival(Engine&, GameObject&) {}

}  // namespace sky
