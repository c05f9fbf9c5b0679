#pragma once

#include "core/SkinsDataBase.h"
#include "core/StaticCallback.h"
#include "menu/garage/DressingList.h"

namespace sky {

// The skin list of the car on show: its received skins as buttons; choosing one puts its
// material on the shown model and makes it the car's only dressed skin.
class CarSkinManager : public DressingList<SkinsDataBase> {
 public:
  static inline StaticCallback<bool> _spwnd;
  static inline StaticCallback<int, int> _chagesSkin;  // skin id, car id

  TextureBase* _skindecalsBase = nullptr;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;

  void GetCarId(int obj);
  void GetMySkins(int _getId);
  void GetClickedButtons(int skin, int carID);

 private:
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace sky
