/*
 * Collects the garage state from three places: the game data in memory, the upgrades file, and
 * whichever garage, shop or spawner component the current scene contains. Parts whose component is
 * absent are left out of the section.
 */
#include "app/GarageDump.h"

#include "core/GameData.h"
#include "core/SaveFiles.h"
#include "menu/garage/MyCars.h"
#include "menu/garage/ShopActive.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "race/player/SpawnPlayer.h"

namespace sky {

void DumpGarage(Engine& engine, nlohmann::json& out) {
  GameData* data = nullptr;
  try {
    // When the game data cannot be obtained, the exception ends the section here and the dump
    // simply has no "garage" key. A pointer is used so that the object stays reachable after the
    // try block.
    data = &GameData::Instance();
  } catch (const std::exception&) {
    return;
  }
  nlohmann::json g;
  g["owned"] = data->buyedCars._myCars;
  nlohmann::json dressed = nlohmann::json::object();
  for (const SkinsDataBase& s : data->textureBase._bdSkinsBase) {
    // Skin and decal meet under the car's number, written as text because JSON keys are strings.
    // If two dressed records share a car, the later one wins.
    if (s._isDressed) dressed[std::to_string(s._CarIdentifier)]["skin"] = s._skinBase;
  }
  for (const DecalsDataBase& d : data->textureBase._bdDecalBase) {
    if (d._isDressed) dressed[std::to_string(d._CarIdentifier)]["decal"] = d._skinEmissionTexture;
  }
  g["dressed"] = dressed;
  std::vector<BuyedItems> upgrades;
  // Read from disk at each dump, so this shows what was saved.
  SaveFiles::LoadUpgrades(upgrades);
  nlohmann::json bought = nlohmann::json::object();
  for (const BuyedItems& u : upgrades) bought[std::to_string(u._ID)] = u._dmageID;
  g["upgrades"] = bought;
  if (MyCars* garage = engine.FindObjectOfType<MyCars>()) {
    GameObject* shown = garage->shownModel();
    g["shown"] = shown ? nlohmann::json(shown->name()) : nlohmann::json();
    // -1 stands for no identified car.
    g["shownId"] = garage->_ident ? garage->_ident->_ID : -1;
  }
  if (ShopActive* shop = engine.FindObjectOfType<ShopActive>()) g["shopShown"] = shop->_selectedId;
  if (SpawnPlayer* spawner = engine.FindObjectOfType<SpawnPlayer>(); spawner && spawner->_player) {
    nlohmann::json car = {{"name", spawner->_player->name()}, {"id", spawner->raceCarId()}};
    if (auto* r = spawner->_player->GetComponentInChildren<MeshRenderer>()) {
      if (Material* m = r->sharedMaterial()) {
        car["material"] = m->name();
        car["emissionMap"] = m->GetTexture("_EmissionMap");
      }
    }
    g["raceCar"] = car;
  }
  out["garage"] = g;
}

}  // namespace sky
