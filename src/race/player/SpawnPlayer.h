#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class CarBase;
class TextureBase;

// Places the car the player selected in the garage, dressed with its skin and decal.
class SpawnPlayer : public Component {
 public:
  NodeRef _parent;
  ObjectRef _player;
  TextureBase* _decalsBase = nullptr;      // the decal is looked up here
  TextureBase* _skindecalsBase = nullptr;  // the skin is looked up here
  const CarBase* _carBase = nullptr;       // the car catalogue; the shared one when unset

  void OnStarted() override;

  // Scene wiring: told the car once it is placed (the race hands it to the streamer,
  // the mediator and the controls this way).
  void AddPlacedListener(std::function<void(GameObject&)> listener) { placed_.push_back(std::move(listener)); }
  // The car id the race uses for everything: the selected one, or the fallback when that
  // cannot be raced.
  int raceCarId() const { return raceCarId_; }

 private:
  struct Choice;
  Choice ChooseCar() const;
  const CarBase& Catalogue() const;
  void Dress(GameObject& car, int carId);

  std::vector<std::function<void(GameObject&)>> placed_;
  int raceCarId_ = 0;
};

}  // namespace sky
