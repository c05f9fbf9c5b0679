#pragma once

namespace sky {

class Engine;

// Registers the three scenes, the resources and the dump sections of the game.
void RegisterGame(Engine& engine);

// The player's saved settings (post-processing, read-out, quality, volumes, screen) take
// effect from the start of the process, whichever scene it starts in; the menu applies
// them again when it starts.
void ApplySavedSettings();

// The player's statistics are read from the statistics file before the first scene, so
// that a race started directly adds to what was saved instead of replacing it.
void LoadSavedStatistics();

}  // namespace sky
