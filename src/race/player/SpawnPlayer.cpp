#include "race/player/SpawnPlayer.h"

#include <string>

#include "core/GameData.h"
#include "core/GlobalSettings.h"
#include "core/TextureBase.h"
#include "platform/engine/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

struct SpawnPlayer::Choice {
  const Template* templ = nullptr;
  std::string name;
  int carId = 0;
};

namespace {

const Template* CarTemplate(Engine& engine, const std::string& model) {
  return model.empty() ? nullptr : engine.FindResource("Cars/" + model);
}

template <class Entry>
const Entry* FindDressed(const std::vector<Entry>& entries, int carId, const char* what) {
  const Entry* dressed = nullptr;
  const Entry* first = nullptr;
  int count = 0;
  for (const Entry& e : entries) {
    if (e._CarIdentifier != carId) continue;
    if (!first) first = &e;
    if (e._isDressed) {
      dressed = &e;
      ++count;
    }
  }
  if (count == 1) return dressed;
  if (first) {
    Log::Format("SpawnPlayer: car %d has %d dressed %ss; wearing its first %s", carId, count, what, what);
  } else {
    Log::Format("SpawnPlayer: car %d has no %s", carId, what);
  }
  return first;
}

}  // namespace

SpawnPlayer::Choice SpawnPlayer::ChooseCar() const {
  Choice choice;
  const std::optional<std::string>& selected = GlobalSettings::_CarNameSelected;
  if (selected && (choice.templ = CarTemplate(engine(), *selected))) {
    choice.name = *selected;
    choice.carId = GlobalSettings::_playerSelectedCar;
    return choice;
  }
  // Fall back to a car that can be raced: the first owned car, else car 0.
  const auto& cars = GameData::Instance().carBase._bdCar;
  const CarBaseInfo* fallback = nullptr;
  for (const CarBaseInfo& car : cars) {
    if (car._isRecieved && CarTemplate(engine(), car._carBase)) {
      fallback = &car;
      break;
    }
  }
  if (!fallback && !cars.empty() && CarTemplate(engine(), cars.front()._carBase)) fallback = &cars.front();
  if (selected) {
    Log::Format("SpawnPlayer: no car template \"Cars/%s\"; racing %s instead", selected->c_str(),
                fallback ? fallback->_carBase.c_str() : "nothing");
  } else {
    Log::Format("SpawnPlayer: no car selected yet; racing %s", fallback ? fallback->_carBase.c_str() : "nothing");
  }
  if (fallback) {
    choice.templ = CarTemplate(engine(), fallback->_carBase);
    choice.name = fallback->_carBase;
    choice.carId = fallback->_id;
  }
  return choice;
}

void SpawnPlayer::OnStarted() {
  Choice choice = ChooseCar();
  if (!choice.templ) {
    Log::Line("SpawnPlayer: no car template at all; the race has no player car");
    return;
  }
  raceCarId_ = choice.carId;
  GameObject* car = engine().Instantiate(*choice.templ, _parent.get());
  if (!car) return;
  car->SetName(choice.name);
  _player = car;
  Dress(*car, choice.carId);
  for (auto& listener : placed_) listener(*car);
}

void SpawnPlayer::Dress(GameObject& car, int carId) {
  MeshRenderer* renderer = car.GetComponentInChildren<MeshRenderer>();
  if (!renderer) {
    Log::Format("SpawnPlayer: car %s has no mesh renderer to dress", car.name().c_str());
    return;
  }
  if (_skindecalsBase) {
    if (const SkinsDataBase* skin = FindDressed(_skindecalsBase->_bdSkinsBase, carId, "skin")) {
      renderer->SetSharedMaterial(&MaterialLibrary::Get(skin->_skinBase));
    }
  }
  if (_decalsBase) {
    if (const DecalsDataBase* decal = FindDressed(_decalsBase->_bdDecalBase, carId, "decal")) {
      renderer->material().SetTexture("_EmissionMap", decal->_skinEmissionTexture);
    }
  }
}

}  // namespace sky
