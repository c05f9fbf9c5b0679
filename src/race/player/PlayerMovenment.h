#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class RigidBody;

// An older flight model of the car: forward and sideways motion with banking, no
// vertical term and no speed limit.
class PlayerMovenment : public Component {
 public:
  RigidBody* _RB = nullptr;
  float _speedConstanta = 10.0f;
  float _direction = 0.0f;
  float _vertical = 0.0f;
  bool _controller = false;
  float _Angle = 30.0f;

  void OnPhysicsStep() override;
  void OnFrame() override;

  void Turning(int direction);
  void Turn(float coeff, bool _isControl);
};

}  // namespace sky
