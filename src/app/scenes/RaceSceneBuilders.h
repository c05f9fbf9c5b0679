#pragma once

#include <vector>

namespace sky {

class Engine;
class GameObject;
class ChunkPooler;
class SpawnPlayer;
class ReferenceMediator;
class Health;

// What the builders of the race scene hand each other. The scene is built in this order:
// road, player, camera, controls, scenery, enemies, combat, survival, HUD; each part fills in what it makes.
struct RaceSceneContext {
  // The player's car is placed when SpawnPlayer starts, after the scene is built, so there is
  // no car object at build time: components find it by the tag "Player" when they start (the
  // spawner starts first), or a part adds a listener with spawner->AddPlacedListener.
  SpawnPlayer* spawner = nullptr;
  ReferenceMediator* mediator = nullptr;
  GameObject* playerParent = nullptr;  // the node the car is placed under
  GameObject* camera = nullptr;   // the race camera
  ChunkPooler* pooler = nullptr;  // the road streamer
  GameObject* canvas = nullptr;   // the race screen's UI root, once the controls made it
  GameObject* boss = nullptr;     // tagged "Enemy"
  Health* energyBar = nullptr;     // the gun energy bar, once the survival part made it
  GameObject* popup = nullptr;     // the end-of-run pop-up
  GameObject* adsButton = nullptr; // its second-chance button
};

// Each part of the race scene, in its own file.
void BuildRacePlayer(Engine& engine, RaceSceneContext& context);    // RacePlayerBuilder.cpp
void BuildRaceControls(Engine& engine, RaceSceneContext& context);  // RaceControlsBuilder.cpp
void BuildRaceScenery(Engine& engine, RaceSceneContext& context);   // RaceSceneryBuilder.cpp
void BuildRaceEnemies(Engine& engine, RaceSceneContext& context);   // RaceEnemiesBuilder.cpp
void BuildRaceCombat(Engine& engine, RaceSceneContext& context);    // RaceCombatBuilder.cpp: bullets, guns, boss health
void BuildRaceSurvival(Engine& engine, RaceSceneContext& context);  // RaceSurvivalBuilder.cpp: HUD, health, abilities, end of run
void BuildRaceHud(Engine& engine, RaceSceneContext& context);       // RaceHudBuilder.cpp: read-outs, hints, pause, touch controls

// What each part adds to every chunk template (variant 0 is the start chunk).
void DecorateChunkScenery(Engine& engine, GameObject& chunkRoot, int variant);  // RaceSceneryBuilder.cpp
void DecorateChunkEnemies(Engine& engine, GameObject& chunkRoot, int variant);  // RaceEnemiesBuilder.cpp
void DecorateChunkCombat(Engine& engine, GameObject& chunkRoot, int variant);   // RaceCombatBuilder.cpp
void DecorateChunkSurvival(Engine& engine, GameObject& chunkRoot, int variant); // RaceSurvivalBuilder.cpp: energy balls

// What the combat part adds to each enemy template (turrets, hit volumes); the enemy
// templates call it at the end of their builders.
enum class EnemyKind { Traffic, Interceptor, Boss };
void DecorateEnemyCombat(Engine& engine, GameObject& enemyRoot, EnemyKind kind);  // RaceCombatBuilder.cpp
// What the combat part adds to each player car template (gun, hit volume handlers).
void DecoratePlayerCarCombat(Engine& engine, GameObject& carRoot);               // RaceCombatBuilder.cpp
void DecoratePlayerCarSurvival(Engine& engine, GameObject& carRoot);             // RaceSurvivalBuilder.cpp

}  // namespace sky
