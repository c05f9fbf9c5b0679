#pragma once

namespace sky {

class Engine;
class Node;
class UIReferences;

// The application shell's parts of the main menu, built after the menu flow: the settings
// panel with its button, the statistics and leaderboard pages, the run-results window, the
// account window and the keyboard focus that reaches every control.
void BuildMenuShell(Engine& engine, Node* content, UIReferences& refs);

// The parts, each in its own file.
void BuildMenuSettings(Engine& engine, Node* content, UIReferences& refs);
void BuildMenuStats(Engine& engine, Node* content, UIReferences& refs);
void BuildMenuAccount(Engine& engine, Node* content, UIReferences& refs);

}  // namespace sky
