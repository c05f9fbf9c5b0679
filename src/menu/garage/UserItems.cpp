/*
 * Loads the owned-cars save into the shared list at start and writes that list back on request.
 * Creation claims the single instance and makes the save folder, start reads the file and
 * subscribes to the shop's purchase callback, and destruction undoes the claim and the
 * subscription only where this object made them.
 */
#include "menu/garage/UserItems.h"

#include "core/DressingStore.h"
#include "core/SaveFiles.h"
#include "platform/log/Log.h"

#include "menu/garage/ShopActive.h"

namespace sky {

void UserItems::OnCreated() {
  if (_instance && _instance.get() != this) {
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  _instance = this;
  SaveFiles::CreateOwnedCarsFolder();
}

void UserItems::OnStarted() {
  // Keeps a second instance from loading or subscribing if its start still runs after Destroy.
  if (duplicate_) return;
  LoadData();
  ShopActive::Reaction_Buy.Subscribe<&UserItems::Reload>(this);
  subscribed_ = true;
}

void UserItems::OnDestroyed() {
  if (subscribed_) ShopActive::Reaction_Buy.Unsubscribe<&UserItems::Reload>(this);
  subscribed_ = false;
  if (_instance.get() == this) _instance = nullptr;
}

void UserItems::LoadData() {
  if (_textures) DressingStore::Restore(*_textures);
  if (!_MyBuyedCars || !_CBI) {
    Log::Line("UserItems: no owned-cars list or car catalogue set");
    return;
  }
  SaveParametrs record;
  // Missing: created empty. Empty or damaged: the reason is logged, nothing changes.
  if (SaveFiles::ReadOwnedCars(record) != SaveFiles::LoadStatus::Loaded) return;
  if (record.index.empty()) {
    SetControlsActive(false);
    return;
  }
  SetControlsActive(true);
  // Cleared only once a read has brought at least one car, so a failed read or an empty record
  // leaves the list as it was.
  ClearDataBuyed();
  SaveFiles::CopyOwnedCars(record, *_MyBuyedCars, *_CBI);
}

void UserItems::SaveData() {
  if (_MyBuyedCars) SaveFiles::SaveOwnedCars(*_MyBuyedCars);
}

void UserItems::ClearDataBuyed() {
  if (_MyBuyedCars && !_MyBuyedCars->_myCars.empty()) _MyBuyedCars->_myCars.clear();
}

void UserItems::Reload() { Log::Line("rebuild items cars"); }

void UserItems::SetControlsActive(bool active) {
  for (const ObjectRef& control : _UIinteract) {
    if (GameObject* o = control.get()) o->SetActive(active);
  }
}

}  // namespace sky
