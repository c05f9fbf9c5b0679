#pragma once

namespace sky {

class Engine;

// Builds the main menu (build index 1): the language and text loader, the UI system, the
// menu canvas with its label register and the captions that take the interface texts,
// and the panel that replaces the menu when the texts cannot be loaded.
void BuildMenuScene(Engine& engine);

}  // namespace sky
