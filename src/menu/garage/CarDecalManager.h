#pragma once

#include "core/DecalsDataBase.h"
#include "core/StaticCallback.h"
#include "menu/garage/DressingList.h"

namespace sky {

// The decal list of the car on show: its received decals as buttons; choosing one sets its
// texture as the emission map of the shown model's material and marks it dressed. A new
// skin material gets the car's dressed decal back.
class CarDecalManager : public DressingList<DecalsDataBase> {
 public:
  static constexpr const char* kEmissionMap = "_EmissionMap";
  static inline StaticCallback<bool> _spwnd;

  TextureBase* _decalsBase = nullptr;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;

  void GetCarId(int obj);
  void GetMyDecals(int _getId);
  void GetClickedButtons(int skin, int carID);
  void UpdateDecal(int skin, int carID);

 private:
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace sky
