#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class RigidBody;

// An enemy car driven by acceleration forces: it drifts along its authored direction and,
// once a road piece's check volume has been entered, pushes toward its waypoint until a
// waypoint volume is reached. Over its speed limit it drops to a whole-numbered 1/3.6 of
// its speed, so a fast car alternates between the two.
class EnemyCar : public Component {
 public:
  Vec3 _directions;          // drift direction; its z is also the push strength
  float _vert = 0.0f;        // -1 or +1, set on trigger contact; tilts the pitch while steering
  float _horiz = 0.0f;       // +-10, set by the side probes
  RigidBody* _rb = nullptr;  // its own body, taken when it starts
  NodeRef _waypoint;         // the target (authored)
  bool _trigger = false;     // steering toward the waypoint
  Vec3 _EndPos;              // unit direction to the waypoint, refreshed every frame
  float _leftDist = 0.0f;
  float _rightDist = 0.0f;
  float _speed = 0.0f;
  float MaxSpeed = 200.0f;
  float _vectorSpeed = 200.0f;  // push strength; replaced every frame by _directions.z

  void OnStarted() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(const ContactInfo& info) override;

 private:
  void LimitSpeed();
  void Steer();
  void Drift();
  void ProbeSides();
};

}  // namespace sky
