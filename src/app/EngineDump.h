#pragma once

namespace sky {

// Dump sections about the engine itself: "profile" (where the frames' time went, phase by
// phase, since the scene was loaded) and "audio" (the backend and which clips are in memory).
void RegisterEngineDumpSections();

}  // namespace sky
