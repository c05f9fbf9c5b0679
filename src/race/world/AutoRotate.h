#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Constant spin about the node's own axes, `Speed` degrees per second on each chosen axis.
class AutoRotate : public Component {
 public:
  float Speed = 5.0f;
  bool RotateOnX = true;
  bool RotateOnY = true;
  bool RotateOnZ = true;

  void OnFrame() override;
};

}  // namespace sky
