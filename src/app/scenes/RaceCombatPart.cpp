#include "app/scenes/RaceSceneParts.h"
#include "platform/engine/Engine.h"

namespace sky {

void BuildRaceCombat(Engine&, RaceSceneContext&) {}

void DecorateChunkCombat(Engine&, GameObject&, int) {}

}  // namespace sky
