#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class Car;
class TurnRight;

// The left hold button of the race screen: steers left while held, levels the car
// while neither button is held.
class TurnLeft : public Component {
 public:
  Ref<Car> car;
  bool _pressed = false;
  TurnRight* _tr = nullptr;

  void OnFrame() override;
  void OnPointerPressed(const PointerEvent&) override { _pressed = true; }
  void OnPointerReleased(const PointerEvent&) override { _pressed = false; }
};

}  // namespace sky
