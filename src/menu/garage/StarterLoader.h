#pragma once

#include <string>

#include "core/BuyedCars.h"
#include "core/CarBase.h"
#include "core/TextureBase.h"
#include "platform/engine/Engine.h"

namespace sky {

// Load-only twin of the owned-cars store, for scenes without the menu's controls (the
// race): when it starts it empties the shared list and reads the owned-cars file into it
// and into the catalogue's received flags; the stored dressing and selection are put back.
class StarterLoader : public Component {
 public:
  BuyedCars* _MyBuyedCars = nullptr;
  CarBase* _CBI = nullptr;
  TextureBase* _textures = nullptr;  // dressed flags restored here when set
  std::string path = "/data/";

  void OnCreated() override;
  void OnStarted() override;
  void LoadData();
};

// Save-only owned-cars component: an operation a control can be bound to.
class SaveAndLoad : public Component {
 public:
  BuyedCars* _MyBuyedCars = nullptr;
  std::string path = "/data/";

  void SaveBuyedCars();
};

}  // namespace sky
