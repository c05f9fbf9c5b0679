/*
 * Chooses one car, instantiates its template under `_parent`, dresses it and then tells the
 * listeners. ChooseCar settles template, name and id together, so the model and raceCarId()
 * describe the same car. Listeners must be added before OnStarted, which calls them once, after
 * `_player` is set.
 */
#include "race/player/SpawnPlayer.h"

#include <string>

#include "core/CarDressing.h"
#include "core/GameData.h"
#include "core/GlobalSettings.h"
#include "core/TextureBase.h"
#include "platform/log/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

// A null `templ` means that no car could be chosen; name and id then keep their defaults.
struct SpawnPlayer::Choice {
  const Template* templ = nullptr;
  std::string name;
  int carId = 0;
};

namespace {

const Template* CarTemplate(Engine& engine, const std::string& model) {
  // An empty name is refused here, so the bare "Cars/" prefix is never looked up.
  return model.empty() ? nullptr : engine.FindResource("Cars/" + model);
}

}  // namespace

const CarBase& SpawnPlayer::Catalogue() const { return _carBase ? *_carBase : GameData::Instance().carBase; }

// The selected car when it is an owned catalogue car with a template; otherwise one
// fallback car, the first owned one that can be raced, else car 0. Everything of the race
// (model, dressing, health, shield, gun) then comes from that one car.
SpawnPlayer::Choice SpawnPlayer::ChooseCar() const {
  Choice choice;
  const auto& cars = Catalogue()._bdCar;
  const std::optional<std::string>& selected = GlobalSettings::_CarNameSelected;
  const CarBaseInfo* pick = nullptr;
  if (selected) {
    // Counting catches a duplicated name as well as a missing one, since both leave `matches`
    // different from 1.
    int matches = 0;
    for (const CarBaseInfo& car : cars) {
      if (car._carBase != *selected) continue;
      pick = &car;
      ++matches;
    }
    // The order of the tests matters: ownership reads `pick`, which is known to be set only once
    // exactly one match was found.
    const char* why = nullptr;
    if (!CarTemplate(engine(), *selected)) {
      why = "has no car template";
    } else if (matches != 1) {
      why = "is not exactly one catalogue car";
    } else if (!pick->_isRecieved) {
      why = "is not owned";
    }
    if (why) {
      Log::Format("SpawnPlayer: the selected car \"%s\" %s; racing a fallback car", selected->c_str(), why);
      // A rejected car must be cleared, or the fallback search would be skipped and this car raced
      // after all.
      pick = nullptr;
    }
  } else {
    Log::Line("SpawnPlayer: no car selected yet; racing a fallback car");
  }
  if (!pick) {
    for (const CarBaseInfo& car : cars) {
      if (car._isRecieved && CarTemplate(engine(), car._carBase)) {
        pick = &car;
        break;
      }
    }
  }
  // Ownership is not required here, but a template still is; without one `pick` stays null and the
  // choice is empty.
  if (!pick && !cars.empty() && CarTemplate(engine(), cars.front()._carBase)) pick = &cars.front();
  if (pick) {
    choice.templ = CarTemplate(engine(), pick->_carBase);
    choice.name = pick->_carBase;
    choice.carId = pick->_id;
  }
  return choice;
}

void SpawnPlayer::OnStarted() {
  Choice choice = ChooseCar();
  if (!choice.templ) {
    Log::Line("SpawnPlayer: no car template at all; the race has no player car");
    return;
  }
  // Set before the car is made, so the id is that of the chosen car even if Instantiate gives
  // nothing.
  raceCarId_ = choice.carId;
  GameObject* car = engine().Instantiate(*choice.templ, _parent.get());
  if (!car) return;
  car->SetName(choice.name);
  _player = car;
  Dress(*car, choice.carId);
  for (auto& listener : placed_) listener(*car);
}

void SpawnPlayer::Dress(GameObject& car, int carId) {
  CarDressing::Dress(car, carId, _skindecalsBase ? &_skindecalsBase->_bdSkinsBase : nullptr,
                     _decalsBase ? &_decalsBase->_bdDecalBase : nullptr);
}

}  // namespace sky
