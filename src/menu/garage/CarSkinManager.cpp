/*
 * Lists a car's received skins and puts the chosen material on the shown model. The path runs from
 * MyCars' car id through the bound open button to GetMySkins, and from an item's click to
 * GetClickedButtons. That last step updates the catalogue flags, stores the choice and raises
 * _chagesSkin, on which CarDecalManager puts the dressed decal back.
 */
#include "menu/garage/CarSkinManager.h"

#include "core/DressingStore.h"
#include "menu/garage/CarDecalManager.h"
#include "menu/garage/MyCars.h"
#include "menu/garage/TuningManager.h"
#include "platform/render/MaterialLibrary.h"

namespace sky {

void CarSkinManager::OnEnabled() {
  if (subscribed_) return;
  MyCars::GetIdByName.Subscribe<&CarSkinManager::GetCarId>(this);
  MyCars::_selectedCarGO.Subscribe<&CarSkinManager::GetGO>(this);
  MyCars::_closeUpgrades.Subscribe<&CarSkinManager::CloseAll>(this);
  TuningManager::_BoolAction.Subscribe<&CarSkinManager::GetSpawnedBool>(this);
  CarDecalManager::_spwnd.Subscribe<&CarSkinManager::GetSpawnedBool>(this);
  subscribed_ = true;
}

void CarSkinManager::OnDisabled() { Unsubscribe(); }

void CarSkinManager::Unsubscribe() {
  if (!subscribed_) return;
  MyCars::GetIdByName.Unsubscribe<&CarSkinManager::GetCarId>(this);
  MyCars::_selectedCarGO.Unsubscribe<&CarSkinManager::GetGO>(this);
  MyCars::_closeUpgrades.Unsubscribe<&CarSkinManager::CloseAll>(this);
  TuningManager::_BoolAction.Unsubscribe<&CarSkinManager::GetSpawnedBool>(this);
  CarDecalManager::_spwnd.Unsubscribe<&CarSkinManager::GetSpawnedBool>(this);
  subscribed_ = false;
}

void CarSkinManager::OnStarted() {
  if (!_spwnd.Empty()) _spwnd.Raise(false);
}

void CarSkinManager::GetCarId(int obj) {
  Bind(obj, [this](int car) { GetMySkins(car); });
}

void CarSkinManager::GetMySkins(int _getId) {
  if (!_skindecalsBase) return;
  bool built = BuildList(
      _skindecalsBase->_bdSkinsBase, _getId, "SkinItem", [](const SkinsDataBase& s) { return s._skinImage; },
      [this](int skin, int car) { GetClickedButtons(skin, car); });
  // Clears the decal list's on-screen mark, so its next opening rebuilds it instead of returning
  // early.
  if (built) _spwnd.Raise(false);
}

void CarSkinManager::GetClickedButtons(int skin, int carID) {
  if (!_skindecalsBase) return;
  auto& skins = _skindecalsBase->_bdSkinsBase;
  try {
    // A reference into the catalogue, not a copy, so setting its flag below changes the shared
    // entry.
    SkinsDataBase& chosen = Single(skins, carID, skin);
    if (MeshRenderer* renderer = BodyRenderer()) renderer->SetSharedMaterial(&MaterialLibrary::Get(chosen._skinBase));
    // Clearing comes first because this loop also covers the chosen entry; the other order would
    // leave the car with no dressed skin.
    for (SkinsDataBase& s : skins) {
      if (s._CarIdentifier == carID) s._isDressed = false;
    }
    chosen._isDressed = true;
  } catch (const DataError& e) {
    Log::Format("CarSkinManager: %s", e.what());
    return;
  }
  DressingStore::StoreSkin(carID, skin);
  // Raised last: the decal handler writes its texture into the model's current material, which
  // must already be the new one.
  _chagesSkin.Raise(skin, carID);
}

}  // namespace sky
