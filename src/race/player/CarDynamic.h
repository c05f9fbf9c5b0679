#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// A hold button that nudges the car sideways by its own position.
class CarDynamic : public Component {
 public:
  NodeRef _player;
  bool _pressed = false;

  void OnStarted() override;
  void OnFrame() override;
  void OnPointerPressed(const PointerEvent&) override { _pressed = true; }
  void OnPointerReleased(const PointerEvent&) override { _pressed = false; }

  void Turn(int pos);
  void ReturnPos() {}
};

}  // namespace sky
