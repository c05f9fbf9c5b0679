#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class Car;

// Puts the car back upright from a race control.
class RotationSpec : public Component {
 public:
  Ref<Car> _player;

  void SetRotationCar();
};

}  // namespace sky
