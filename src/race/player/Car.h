#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class RigidBody;

// The player's flying car: cruises along its forward axis at a constant speed, slides
// sideways and up/down at half of it while the input is held, banks and pitches toward
// the input, and always heads along world +z.
class Car : public Component {
 public:
  RigidBody* _rb = nullptr;
  float _spd = 0.0f;              // km/h read-out, refreshed each physics step
  float _speedConstanta = 10.0f;  // cruise speed, units per second
  float _mzxSpeed = 150.0f;       // speed limit, km/h
  float _Angle = 30.0f;           // tilt for banking and pitching, degrees
  float _direction = 0.0f;        // -1 left, 0 none, +1 right
  float _vertical = 0.0f;         // -1 down, 0 none, +1 up
  ObjectRef pivot;                // child the race camera follows
  Vec3 returnRotation;            // Euler angles at start

  void OnStarted() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  void Turn(int coeff, bool _isControlled);
  void Vertical(int coeff);
  void RotationPlayer();
};

}  // namespace sky
