#pragma once

#include "platform/engine/Engine.h"
#include "platform/math/Curve.h"

namespace sky {

// Counts its own time up to 15 seconds; nothing reads it.
class CarControl : public Component {
 public:
  Curve curve;
  float time_ = 0.0f;  // "time" in the data; renamed because Component::time() is the clock
  int counter = 0;

  void OnFrame() override;
};

}  // namespace sky
