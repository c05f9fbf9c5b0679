#pragma once

namespace sky {

class Engine;

// Builds the race scene (build index 2): the player's car, the chase camera and the
// road streamer with its start chunk.
void BuildRaceScene(Engine& engine);

}  // namespace sky
