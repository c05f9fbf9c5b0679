/*
 * Gives BuildRaceControls an empty body, so no controls are added.
 */
#include "app/scenes/RaceSceneParts.h"
#include "platform/engine/Engine.h"

namespace sky {

void BuildRaceControls(Engine&, RaceSceneContext&) {}

}  // namespace sky
