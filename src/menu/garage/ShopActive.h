#pragma once

#include <string>
#include <vector>

#include "core/Achivments.h"
#include "core/CarBase.h"
#include "core/SOGamePlayer.h"
#include "core/StaticCallback.h"
#include "core/TextureBase.h"
#include "menu/garage/GarageText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace sky {

// The car shop: one card per car sold for money, the model of the car on show with its
// price and four characteristics, and the purchase after a confirmation. A purchase marks
// the car owned, saves the owned-cars file at once, takes the price, makes the car the
// selected one if none was ever selected, reports the car's achievement when signed in and
// raises Reaction_Buy.
class ShopActive : public Component {
 public:
  // Interface texts and language pictures used here.
  static constexpr size_t kConfirmText = 13;   // "Buy this car for {0}?"
  static constexpr size_t kNoMoneyText = 15;
  static constexpr size_t kCaptionsText = 19;  // health:shield:damage:reload
  static constexpr size_t kBuyPicture = 0;
  static constexpr size_t kOwnedPicture = 2;

  static inline StaticCallback<> Reaction_Buy;

  ObjectRef _shopCars;        // parent of the shop's models
  Template _carSelector;      // card template: a button with a label
  NodeRef _UIparent;          // parent of the cards
  bool _isSpawned = false;
  int _selectedId = 0;
  ObjectRef _BTNbuy;
  Ref<Button> _buyBtn;
  Ref<Label> _priceInfo;
  std::vector<ObjectRef> _carList;
  CarBase* _CBI = nullptr;
  ObjectRef _spawnedMyCars;   // the garage's models, hidden while the shop is open
  SOGamePlayer* _sogp = nullptr;
  std::vector<std::string> _carInfo;
  Achivments* _achiv = nullptr;

  // Scene wiring: the label register's pop-ups and characteristic labels, and the texts.
  ObjectRef _popupWindow;   // not-enough-money message
  ObjectRef _popupWindow2;  // purchase confirmation
  Ref<Label> _LevelHP, _LevelShield, _GunDamage, _GunReload;
  GarageTexts _texts;
  const TextureBase* _dressing = nullptr;  // models wear their car's dressed skin and decal
  ArrangeItem _arrange;     // scene wiring: where the k-th card sits

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void SelectNextCar(int index);
  void BuyCar(int id, double current);
  void ApplyBuyCar(int id, double current);

  // Keyboard paging: the next or previous shop car, wrapping.
  void StepCar(int step);
  // The buy button's action on the car on show (the keyboard's Enter).
  void PressBuy();
  int shopCount() const { return static_cast<int>(_carList.size()); }

 private:
  void BuildShop();
  void ShowModel(int index, bool shown);
  void FillLabels(int index);
  void SetBuyButton(int id);
};

}  // namespace sky
