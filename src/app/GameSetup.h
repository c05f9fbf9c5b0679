#pragma once

namespace sky {

class Engine;

// Registers the three scenes, the resources and the dump sections of the game.
void RegisterGame(Engine& engine);

}  // namespace sky
