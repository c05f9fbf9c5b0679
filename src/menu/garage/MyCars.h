#pragma once

#include <string>
#include <vector>

#include "core/CarBase.h"
#include "core/Identificator.h"
#include "core/StaticCallback.h"
#include "core/TextureBase.h"
#include "menu/garage/GarageText.h"
#include "platform/engine/Engine.h"

namespace sky {

class TuningManager;

// The garage: one model per owned car under the podium, one shown at a time, the select
// button for the car on show, and the announcements that tell the gun-upgrade page and
// the skin and decal lists which car is on show.
class MyCars : public Component {
 public:
  static constexpr size_t kSelectPicture = 3;
  static constexpr size_t kSelectedPicture = 4;
  static constexpr float kRebuildDelay = 1.0f;

  static inline StaticCallback<int> GetIdByName;
  static inline StaticCallback<GameObject*> _selectedCarGO;
  static inline StaticCallback<bool> _closeUpgrades;

  std::vector<ObjectRef> _carList;
  TuningManager* _TM = nullptr;
  NodeRef _CarPlaces;
  int index = 0;
  Identificator* _ident = nullptr;
  CarBase* _CB = nullptr;
  std::string _nameCar;
  ObjectRef _skinKontroller;  // the skin panel; each enable re-announces the car on show
  ObjectRef _btnSelect;       // the select button (the label register's)
  GarageTexts _texts;
  const TextureBase* _dressing = nullptr;  // models wear their car's dressed skin and decal

  MyCars();

  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDestroyed() override;

  void LoadGameData();
  void StartMyList();
  void InformationUI(const std::string& nameSelected);
  int GetCarIdByName();
  void BackView();
  void NextView();
  void CarIdentityInformation();
  void SelectCar();
  void Subscriber();
  void ReloadPlayerCars();

  GameObject* shownModel() const;

 private:
  void Show(int position, bool shown);
  void ShowStep(int step);
  void CloseUpgradePage();
  bool subscribed_ = false;
};

}  // namespace sky
