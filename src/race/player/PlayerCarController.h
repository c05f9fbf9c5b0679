#pragma once

#include "platform/engine/Engine.h"
#include "platform/math/Curve.h"

namespace sky {

class RigidBody;

// A test drive controller: pushes the body forward at a fixed pace while started.
class PlayerCarController : public Component {
 public:
  RigidBody* _rb = nullptr;
  float MovZ = 0.0f;
  float _CurveTime = 0.0f;
  bool _isStarted = false;
  float _delta = 10.0f;
  Curve _speed;

  void OnFrame() override;
};

}  // namespace sky
