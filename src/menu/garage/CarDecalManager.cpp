/*
 * Lists a car's received decals and applies the chosen one to the shown model. MyCars supplies the
 * car id and the model; GetCarId binds the open button, which leads to GetMyDecals and then, per
 * item, to GetClickedButtons. Building this list raises _spwnd, which CarSkinManager takes as the
 * sign that its own list is no longer up, and the reverse holds too. Skin changes arrive through
 * UpdateDecal.
 */
#include "menu/garage/CarDecalManager.h"

#include "core/DressingStore.h"
#include "menu/garage/CarSkinManager.h"
#include "menu/garage/MyCars.h"
#include "menu/garage/TuningManager.h"

namespace sky {

void CarDecalManager::OnEnabled() {
  // Keeps a repeated enable from registering the handlers twice.
  if (subscribed_) return;
  MyCars::GetIdByName.Subscribe<&CarDecalManager::GetCarId>(this);
  MyCars::_selectedCarGO.Subscribe<&CarDecalManager::GetGO>(this);
  MyCars::_closeUpgrades.Subscribe<&CarDecalManager::CloseAll>(this);
  TuningManager::_BoolAction.Subscribe<&CarDecalManager::GetSpawnedBool>(this);
  CarSkinManager::_spwnd.Subscribe<&CarDecalManager::GetSpawnedBool>(this);
  CarSkinManager::_chagesSkin.Subscribe<&CarDecalManager::UpdateDecal>(this);
  subscribed_ = true;
}

void CarDecalManager::OnDisabled() { Unsubscribe(); }

void CarDecalManager::Unsubscribe() {
  if (!subscribed_) return;
  MyCars::GetIdByName.Unsubscribe<&CarDecalManager::GetCarId>(this);
  MyCars::_selectedCarGO.Unsubscribe<&CarDecalManager::GetGO>(this);
  MyCars::_closeUpgrades.Unsubscribe<&CarDecalManager::CloseAll>(this);
  TuningManager::_BoolAction.Unsubscribe<&CarDecalManager::GetSpawnedBool>(this);
  CarSkinManager::_spwnd.Unsubscribe<&CarDecalManager::GetSpawnedBool>(this);
  CarSkinManager::_chagesSkin.Unsubscribe<&CarDecalManager::UpdateDecal>(this);
  subscribed_ = false;
}

void CarDecalManager::OnStarted() {
  if (!_spwnd.Empty()) _spwnd.Raise(false);
}

void CarDecalManager::GetCarId(int obj) {
  Bind(obj, [this](int car) { GetMyDecals(car); });
}

void CarDecalManager::GetMyDecals(int _getId) {
  if (!_decalsBase) return;
  bool built = BuildList(
      _decalsBase->_bdDecalBase, _getId, "DecalItem", [](const DecalsDataBase& d) { return d._skinEmission; },
      [this](int skin, int car) { GetClickedButtons(skin, car); });
  // Also raised when the car has no received decals, because BuildList returns false only if the
  // list was already up. This class does not subscribe to its own _spwnd, so its _sp survives.
  if (built) _spwnd.Raise(false);
}

void CarDecalManager::GetClickedButtons(int skin, int carID) {
  if (!_decalsBase) return;
  auto& decals = _decalsBase->_bdDecalBase;
  try {
    // Throws DataError unless exactly one entry matches, so a bad catalogue changes neither flags
    // nor the stored choice.
    const DecalsDataBase& chosen = Single(decals, carID, skin);
    if (MeshRenderer* renderer = BodyRenderer()) renderer->material().SetTexture(kEmissionMap, chosen._skinEmissionTexture);
  } catch (const DataError& e) {
    Log::Format("CarDecalManager: %s", e.what());
    return;
  }
  for (DecalsDataBase& d : decals) {
    // One pass both sets and clears: with skin 3 chosen, the car's entry 3 becomes dressed and its
    // others do not. Other cars' entries are untouched.
    if (d._CarIdentifier == carID) d._isDressed = d._skinId == skin;
  }
  DressingStore::StoreDecal(carID, skin);
}

void CarDecalManager::UpdateDecal(int, int carID) {
  if (!_decalsBase) return;
  const DecalsDataBase* dressed = nullptr;
  int count = 0;
  for (const DecalsDataBase& d : _decalsBase->_bdDecalBase) {
    if (d._CarIdentifier == carID && d._isDressed) {
      dressed = &d;
      ++count;
    }
  }
  // With no dressed decal, or several, there is no single answer, so the material keeps its
  // emission map.
  if (count != 1) return;
  if (MeshRenderer* renderer = BodyRenderer()) renderer->material().SetTexture(kEmissionMap, dressed->_skinEmissionTexture);
}

}  // namespace sky
