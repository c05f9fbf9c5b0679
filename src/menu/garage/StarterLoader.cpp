#include "menu/garage/StarterLoader.h"

#include "core/DressingStore.h"
#include "core/SaveFiles.h"
#include "menu/garage/CarSelection.h"
#include "platform/log/Log.h"

namespace sky {

void StarterLoader::OnCreated() { SaveFiles::CreateOwnedCarsFolder(); }

void StarterLoader::OnStarted() {
  if (_MyBuyedCars && !_MyBuyedCars->_myCars.empty()) _MyBuyedCars->_myCars.clear();
  LoadData();
  // The stored selection, also when the garage was not opened in this process.
  CarSelection::Restore();
}

void StarterLoader::LoadData() {
  if (_textures) DressingStore::Restore(*_textures);
  if (!_MyBuyedCars || !_CBI) {
    Log::Line("StarterLoader: no owned-cars list or car catalogue set");
    return;
  }
  // Missing: created empty. Damaged: logged, and what was copied before the fault stays.
  SaveFiles::LoadOwnedCars(*_MyBuyedCars, *_CBI);
}

void SaveAndLoad::SaveBuyedCars() {
  if (_MyBuyedCars) SaveFiles::SaveOwnedCars(*_MyBuyedCars);
}

}  // namespace sky
