#include "app/scenes/RaceSceneBuilders.h"
#include "app/scenes/RaceTuning.h"
#include "core/GameData.h"
#include "menu/garage/StarterLoader.h"
#include "platform/engine/Engine.h"
#include "race/player/ReferenceMediator.h"
#include "race/player/SpawnPlayer.h"

namespace sky {

using namespace race_tuning;

// The spawner places the selected car under the start node when it starts; the mediator,
// made after it and so started after it, hands the car's node to the enemy guns.
void BuildRacePlayer(Engine& e, RaceSceneContext& context) {
  GameObject* parent = e.CreateObject("PlayerStart");
  parent->transform().SetPosition(kPlayerStart);
  context.playerParent = parent;

  GameObject* setup = e.CreateObject("RaceSetup");
  // Started before the spawner: the owned cars, their dressing and the selection as stored.
  GameData& data = GameData::Instance();
  auto* loader = setup->AddComponent<StarterLoader>();
  loader->_MyBuyedCars = &data.buyedCars;
  loader->_CBI = &data.carBase;
  loader->_textures = &data.textureBase;
  auto* spawner = setup->AddComponent<SpawnPlayer>();
  spawner->_parent = &parent->transform();
  TextureBase& textures = data.textureBase;
  spawner->_decalsBase = &textures;
  spawner->_skindecalsBase = &textures;
  context.spawner = spawner;

  auto* mediator = setup->AddComponent<ReferenceMediator>();
  context.mediator = mediator;
  spawner->AddPlacedListener([mediator](GameObject& car) { mediator->_player = &car.transform(); });
}

}  // namespace sky
