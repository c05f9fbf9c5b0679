#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class Car;
class TurnLeft;

// The right hold button of the race screen.
class TurnRight : public Component {
 public:
  Ref<Car> car;
  bool _pressed = false;
  TurnLeft* _tl = nullptr;

  void OnFrame() override;
  void OnPointerPressed(const PointerEvent&) override { _pressed = true; }
  void OnPointerReleased(const PointerEvent&) override { _pressed = false; }
};

}  // namespace sky
