#pragma once

namespace sky {

class Engine;
class GameObject;
class Node;
class SoundManager;

// The sound of the scenes: the music player of the menu and of the race, and the engine hum
// and gun volume of each player car.
SoundManager* BuildMenuSound(Engine& engine, Node* parent);
SoundManager* BuildRaceSound(Engine& engine);
void DecoratePlayerCarSound(Engine& engine, GameObject& carRoot);

}  // namespace sky
