/*
 * Builds the shop once, on the first enable that has a catalogue, and afterwards only shows or
 * hides it. A card click or StepCar goes to SelectNextCar, which swaps the model, the labels and
 * the buy button's action. That action is BuyCar, which opens either the confirmation or the
 * no-money pop-up; the confirmation's button runs ApplyBuyCar, which changes the owned flag, the
 * saved list and the money. `_selectedId` is the position of the model on show in `_carList`.
 */
#include "menu/garage/ShopActive.h"

#include "core/CarDressing.h"
#include "core/DataError.h"
#include "core/GlobalSettings.h"
#include "menu/garage/CarSelection.h"
#include "menu/garage/UserItems.h"
#include "platform/log/Log.h"
#include "platform/services/GameServices.h"

namespace sky {
namespace {

void SetLabel(const Ref<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->SetText(text);
}

}  // namespace

void ShopActive::OnCreated() {
  if (GameObject* buy = _BTNbuy.get(); buy && !_buyBtn) _buyBtn = buy->GetComponent<Button>();
  std::string captions = _texts.Text(kCaptionsText);
  _carInfo.clear();
  size_t start = 0;
  for (size_t colon; (colon = captions.find(':', start)) != std::string::npos; start = colon + 1) {
    _carInfo.push_back(captions.substr(start, colon - start));
  }
  // The piece after the last colon has no colon to end it, so it is added here. "A:B" gives "A"
  // and "B", then two empty captions; FillLabels reads entries 0 to 3 without a check and relies
  // on this padding.
  _carInfo.push_back(captions.substr(start));
  while (_carInfo.size() < 4) _carInfo.emplace_back();
}

void ShopActive::OnEnabled() {
  if (GameObject* o = _spawnedMyCars.get()) o->SetActive(false);
  if (GameObject* o = _BTNbuy.get()) o->SetActive(true);
  if (GameObject* o = _shopCars.get()) o->SetActive(true);
  // Without a catalogue BuildShop returns before setting this flag, so a later enable tries again.
  if (_isSpawned) return;
  BuildShop();
}

void ShopActive::OnDisabled() {
  if (GameObject* o = _BTNbuy.get()) o->SetActive(false);
  if (GameObject* o = _shopCars.get(); o && o->activeSelf()) o->SetActive(false);
}

void ShopActive::BuildShop() {
  if (!_CBI) return;
  Node* modelsParent = _shopCars ? &_shopCars->transform() : nullptr;
  // Counts only the cars sold for money, so it matches the place in `_carList`: for a sold, a
  // given and a sold car the positions used are 0 and 1.
  int position = 0;
  for (const CarBaseInfo& car : _CBI->_bdCar) {
    if (car._methodGive != CarBaseInfo::MethodGive::_buy) continue;
    GameObject* model = PlaceCarModel(engine(), car._carBase, modelsParent);
    if (model && _dressing) CarDressing::Dress(*model, car._id, *_dressing);
    // Added even when null, so that later models keep the position their card was given.
    _carList.push_back(model);
    if (_carSelector) {
      GameObject* card = engine().Instantiate(_carSelector, _UIparent.get());
      card->SetName("ShopCard" + std::to_string(position));
      if (_arrange) _arrange(*card, position);
      if (Label* label = FirstLabelIn(card)) label->SetText(car._shopName);
      if (auto* button = card->GetComponent<Button>()) {
        // `position` is captured by value; it goes on rising after this card is made.
        button->onClick.AddListener([this, position] { SelectNextCar(position); });
      }
    }
    ++position;
  }
  _isSpawned = true;
  for (size_t i = 0; i < _carList.size(); ++i) ShowModel(static_cast<int>(i), false);
  ShowModel(_selectedId, true);
  FillLabels(_selectedId);
  SetBuyButton(_selectedId);
}

void ShopActive::ShowModel(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(_carList.size())) return;
  if (GameObject* model = _carList[static_cast<size_t>(index)].get()) model->SetActive(shown);
}

// Hiding comes before showing, so picking the car already on show leaves it visible. `_selectedId`
// may change only after the old model is hidden, as it is the one record of which model that was.
void ShopActive::SelectNextCar(int index) {
  ShowModel(_selectedId, false);
  ShowModel(index, true);
  _selectedId = index;
  FillLabels(index);
  SetBuyButton(index);
}

// Wraps at both ends: with 3 cars, stepping +1 from position 2 gives 3 % 3 = 0. The zero check
// also prevents a division by zero.
void ShopActive::StepCar(int step) {
  int n = shopCount();
  if (n == 0) return;
  SelectNextCar(((_selectedId + step) % n + n) % n);
}

// ApplyBuyCar disables the buy button but leaves its listener in place, so this check is what
// stops the keyboard from opening the confirmation again for a car just bought.
void ShopActive::PressBuy() {
  if (Button* buy = _buyBtn.get(); buy && buy->IsInteractable()) buy->onClick.Invoke();
}

// An index outside the catalogue leaves the labels as they were. Numbers take their shortest form,
// so a price of 1500 reads "1500CM" and a value of 12.5 reads as its caption followed by ": 12.5".
void ShopActive::FillLabels(int index) {
  if (!_CBI || index < 0 || index >= static_cast<int>(_CBI->_bdCar.size())) return;
  const CarBaseInfo& car = _CBI->_bdCar[static_cast<size_t>(index)];
  SetLabel(_priceInfo, DefaultNumber(car._price) + "CM");
  SetLabel(_LevelHP, _carInfo[0] + ": " + DefaultNumber(car._HP));
  SetLabel(_LevelShield, _carInfo[1] + ": " + DefaultNumber(car._shield));
  SetLabel(_GunDamage, _carInfo[2] + ": " + DefaultNumber(car._startDamage));
  SetLabel(_GunReload, _carInfo[3] + ": " + DefaultNumber(car._startReload));
}

void ShopActive::SetBuyButton(int id) {
  Button* buy = _buyBtn.get();
  if (!buy || !_CBI) return;
  try {
    const CarBaseInfo& car = _CBI->SingleById(id);
    // Listeners add up, so the previous car's action is removed before a new one is set; otherwise
    // one press would also start the purchase of cars viewed earlier.
    buy->onClick.RemoveAllListeners();
    if (car._isRecieved) {
      buy->SetInteractable(false);
      SetButtonPicture(buy, _texts.Picture(kOwnedPicture));
      return;
    }
    buy->SetInteractable(true);
    SetButtonPicture(buy, _texts.Picture(kBuyPicture));
    double price = car._price;
    buy->onClick.AddListener([this, id, price] { BuyCar(id, price); });
  } catch (const DataError& e) {
    Log::Format("ShopActive: %s", e.what());
  }
}

void ShopActive::BuyCar(int id, double current) {
  if (!_sogp) return;
  // Having exactly the price is enough: 1500 against a price of 1500 opens the confirmation.
  // Nothing is charged here; the id and price travel in the listener to ApplyBuyCar.
  if (current <= _sogp->_cm) {
    GameObject* popup = _popupWindow2.get();
    if (!popup) return;
    popup->SetActive(true);
    Button* button = PopupButton(popup);
    if (Label* text = PopupText(popup)) text->SetText(_texts.Format(kConfirmText, DefaultNumber(current)));
    if (button) {
      button->SetInteractable(true);
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this, id, current] { ApplyBuyCar(id, current); });
    }
    return;
  }
  GameObject* popup = _popupWindow.get();
  if (!popup) return;
  popup->SetActive(true);
  if (Button* button = PopupButton(popup)) {
    button->SetInteractable(false);
    button->onClick.RemoveAllListeners();
  }
  if (Label* text = PopupText(popup)) text->SetText(_texts.Text(kNoMoneyText));
}

void ShopActive::ApplyBuyCar(int id, double current) {
  UserItems* items = UserItems::_instance.get();
  // Everything the purchase needs is checked before the first change, so an early return leaves
  // the flag, the list and the money untouched.
  if (!_CBI || !_sogp || !items || !items->_MyBuyedCars) return;
  CarBaseInfo* car = nullptr;
  try {
    car = &_CBI->SingleById(id);
  } catch (const DataError& e) {
    Log::Format("ShopActive: %s", e.what());
    return;
  }
  // A repeated confirmation ends here, without a second charge or a duplicate id in the list.
  if (car->_isRecieved) return;
  car->_isRecieved = true;
  items->_MyBuyedCars->_myCars.push_back(id);
  items->SaveData();
  Button* buy = _buyBtn.get();
  if (buy) buy->SetInteractable(false);
  _sogp->_cm -= static_cast<float>(current);
  if (buy) SetButtonPicture(buy, _texts.Picture(kOwnedPicture));
  // The owned flag must already be set, since MyCars rebuilds its models from it after this call.
  Reaction_Buy.Raise();
  if (GameObject* popup = _popupWindow2.get()) popup->SetActive(false);
  if (!CarSelection::Stored()) CarSelection::Select(id, car->_carBase);
  // The achievement list is indexed by car id; an id beyond its end reports nothing.
  if (GlobalSettings::_isLogged && _achiv && id >= 0 && id < static_cast<int>(_achiv->_Achives.size())) {
    GameServices::ReportProgress(_achiv->_Achives[static_cast<size_t>(id)], 100.0, [](bool success) {
      if (success) Log::Line("Достижение получено");
    });
  }
}

}  // namespace sky
