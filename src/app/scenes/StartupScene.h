#pragma once

namespace sky {

class Engine;
class Node;
class UIReferences;

// Builds the start-up scene (build index 0): the UI system, the version label, the
// game-services sign-in (started as soon as the scene starts) that moves on to the main
// menu, and the loading picture over them for the first seconds.
void BuildStartupScene(Engine& engine);

// Adds the menu's scene flow to the menu scene under `content`: the owned cars store, the
// statistics life cycle, the race button, the welcome window of the first entry and the
// loading picture over the menu. Called by the menu builder after everything else, so the
// language loader starts first and the loading picture lies on top.
void BuildMenuFlow(Engine& engine, Node* content, UIReferences& refs);

}  // namespace sky
