#pragma once

#include <string>
#include <vector>

#include "core/BuyedCars.h"
#include "core/CarBase.h"
#include "core/TextureBase.h"
#include "platform/engine/Engine.h"

namespace sky {

// The menu's single owner of the owned-cars list. When it starts it reads the owned-cars
// file (/data/bat.mv) into the shared list and the catalogue's received flags and shows or
// hides the controls that need an owned car; the car shop asks it to save after a purchase.
// One per scene: a second one destroys its own object and takes no part.
class UserItems : public Component {
 public:
  static inline Ref<UserItems> _instance;

  CarBase* _CBI = nullptr;            // the car catalogue
  std::vector<ObjectRef> _UIinteract;  // controls usable only once a car is owned
  std::string path = "/data/";         // the owned-cars folder
  BuyedCars* _MyBuyedCars = nullptr;   // the shared owned-cars list
  TextureBase* _textures = nullptr;    // the stored dressing is restored here when set

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  // Reads the owned-cars file into the list, the flags and the controls. A missing file is
  // created empty; a damaged one is logged and leaves what was copied before the fault.
  void LoadData();
  // Writes the list to the owned-cars file.
  void SaveData();
  void ClearDataBuyed();
  // Handler of the car shop's purchase callback.
  void Reload();

  bool HasOwnedCar() const { return _MyBuyedCars && !_MyBuyedCars->_myCars.empty(); }
  void SetControlsActive(bool active);

 private:
  bool duplicate_ = false;
  bool subscribed_ = false;
};

}  // namespace sky
