/*
 * Keeps one model per received catalogue car under `_CarPlaces` and shows them one at a time.
 * LoadGameData rebuilds the models from the catalogue's flags, then StartMyList lists them and
 * shows the stored selection. BackView and NextView move `index` and announce the new car through
 * the static callbacks, while SelectCar stores the car on show as the selected one. A purchase in
 * the shop empties the list and schedules a rebuild. Models carry their catalogue model name, and
 * that name is the link back to a car id.
 */
#include "menu/garage/MyCars.h"

#include "core/CarDressing.h"
#include "core/DataError.h"
#include "core/GlobalSettings.h"
#include "menu/garage/CarSelection.h"
#include "menu/garage/EnableNotifier.h"
#include "menu/garage/ShopActive.h"
#include "menu/garage/TuningManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace sky {
namespace {

// Scans the whole catalogue instead of stopping at the first hit, because a model shared by two
// cars must be rejected as well as a missing one. Either case throws DataError, so callers need a
// catch.
int IdOfModel(const CarBase& catalogue, const std::string& model) {
  const CarBaseInfo* found = nullptr;
  int matches = 0;
  for (const CarBaseInfo& car : catalogue._bdCar) {
    if (car._carBase != model) continue;
    found = &car;
    ++matches;
  }
  if (matches != 1) throw DataError("MyCars: " + std::to_string(matches) + " catalogue cars have the model " + model);
  return found->_id;
}

}  // namespace

// ReloadPlayerCars invokes this operation by name, so the two strings must stay equal.
MyCars::MyCars() { RegisterOperation("LoadGameData", [this] { LoadGameData(); }); }

// Before the first enable, so that the skin panel's first enable is heard as well.
void MyCars::OnCreated() {
  if (GameObject* panel = _skinKontroller.get()) {
    EnableNotifier* notifier = panel->GetComponent<EnableNotifier>();
    if (!notifier) notifier = panel->AddComponent<EnableNotifier>();
    notifier->AddListener([this] { Subscriber(); });
  }
}

void MyCars::OnEnabled() { LoadGameData(); }

void MyCars::OnStarted() {
  ShopActive::Reaction_Buy.Subscribe<&MyCars::ReloadPlayerCars>(this);
  subscribed_ = true;
  if (!_closeUpgrades.Empty()) _closeUpgrades.Raise(false);
}

// The flag skips the unsubscribe for a component destroyed before it ever started.
void MyCars::OnDestroyed() {
  if (subscribed_) ShopActive::Reaction_Buy.Unsubscribe<&MyCars::ReloadPlayerCars>(this);
  subscribed_ = false;
}

void MyCars::LoadGameData() {
  if (!_CB) return;
  int received = 0;
  for (const CarBaseInfo& car : _CB->_bdCar) received += car._isRecieved ? 1 : 0;
  if (received == 0) return;
  // These two early returns leave the existing models alone. From here the old ones are detached
  // at once, so StartMyList finds just the new children.
  DestroyChildren(engine(), _CarPlaces.get());
  _carList.clear();
  Log::Format("Мои тачки %d", received);
  for (const CarBaseInfo& car : _CB->_bdCar) {
    if (!car._isRecieved) continue;
    GameObject* model = PlaceCarModel(engine(), car._carBase, _CarPlaces.get());
    if (model && _dressing) CarDressing::Dress(*model, car._id, *_dressing);
  }
  StartMyList();
}

// `index` is a position among the children of `_CarPlaces`, in their order. All models are hidden
// first, and if the stored name is absent or matches none of them, they stay hidden and `index`
// keeps its value.
void MyCars::StartMyList() {
  CarSelection::Restore();
  Node* places = _CarPlaces.get();
  if (!places || places->children().empty()) return;
  _carList.clear();
  for (Node* child : places->children()) {
    _carList.push_back(&child->gameObject());
    child->gameObject().SetActive(false);
  }
  const std::optional<std::string>& stored = GlobalSettings::_CarNameSelected;
  int found = -1;
  for (size_t i = 0; i < _carList.size() && stored; ++i) {
    if (_carList[i] && _carList[i]->name() == *stored) {
      found = static_cast<int>(i);
      break;
    }
  }
  if (found < 0) return;
  index = found;
  Show(index, true);
  InformationUI(*stored);
  _nameCar = *stored;
  try {
    // GetCarIdByName looks up `_nameCar`, so the name has to be set first. On a DataError the
    // identifier keeps its earlier id.
    if (_ident) _ident->_ID = GetCarIdByName();
  } catch (const DataError& e) {
    Log::Format("%s", e.what());
  }
  CloseUpgradePage();
}

void MyCars::InformationUI(const std::string& nameSelected) {
  _nameCar = nameSelected;
  GameObject* select = _btnSelect.get();
  Button* button = select ? select->GetComponent<Button>() : nullptr;
  if (!button) return;
  bool selected = GlobalSettings::_CarNameSelected && nameSelected == *GlobalSettings::_CarNameSelected;
  button->SetInteractable(!selected);
  SetButtonPicture(button, _texts.Picture(selected ? kSelectedPicture : kSelectPicture));
}

int MyCars::GetCarIdByName() { return _CB ? IdOfModel(*_CB, _nameCar) : 0; }

// Null while the list is empty, as between a purchase and the delayed rebuild.
GameObject* MyCars::shownModel() const {
  if (index < 0 || index >= static_cast<int>(_carList.size())) return nullptr;
  return _carList[static_cast<size_t>(index)].get();
}

void MyCars::Show(int position, bool shown) {
  if (position < 0 || position >= static_cast<int>(_carList.size())) return;
  if (GameObject* model = _carList[static_cast<size_t>(position)].get()) model->SetActive(shown);
}

void MyCars::ShowStep(int step) {
  int n = static_cast<int>(_carList.size());
  if (n == 0) return;
  Show(index, false);
  // The second modulo handles a negative step: with 3 cars, index 0 and step -1, -1 % 3 is -1,
  // adding 3 gives 2, and the last car is shown.
  index = ((index + step) % n + n) % n;
  Show(index, true);
  CarIdentityInformation();
}

void MyCars::BackView() { ShowStep(-1); }

void MyCars::NextView() { ShowStep(+1); }

void MyCars::CloseUpgradePage() {
  if (_TM) _TM->OpenPage();
}

// The id is written before the callbacks are raised, so a listener reading the identifier gets the
// new car. InformationUI must precede GetCarIdByName because it sets `_nameCar`. A failed lookup
// skips all the announcements.
void MyCars::CarIdentityInformation() {
  CloseUpgradePage();
  GameObject* shown = shownModel();
  if (!shown || !_CB) return;
  try {
    int id = IdOfModel(*_CB, shown->name());
    if (_ident) _ident->_ID = id;
    _selectedCarGO.Raise(shown);
    InformationUI(shown->name());
    GetIdByName.Raise(GetCarIdByName());
    _closeUpgrades.Raise(false);
  } catch (const DataError& e) {
    Log::Format("%s", e.what());
  }
}

void MyCars::SelectCar() {
  GameObject* shown = shownModel();
  if (!shown) return;
  if (GameObject* select = _btnSelect.get()) {
    if (Button* button = select->GetComponent<Button>()) {
      button->SetInteractable(false);
      SetButtonPicture(button, _texts.Picture(kSelectedPicture));
    }
  }
  CarSelection::Select(_ident ? _ident->_ID : 0, shown->name());
}

void MyCars::Subscriber() {
  try {
    GetIdByName.Raise(GetCarIdByName());
  } catch (const DataError& e) {
    Log::Format("%s", e.what());
    return;
  }
  _selectedCarGO.Raise(shownModel());
}

void MyCars::ReloadPlayerCars() {
  for (const ObjectRef& model : _carList) DetachAndDestroy(engine(), model.get());
  _carList.clear();
  Invoke("LoadGameData", kRebuildDelay);
}

}  // namespace sky
