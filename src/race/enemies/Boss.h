#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class RigidBody;

// The boss car: acceleration forces like EnemyCar, but the push toward its waypoint scales
// with its own forward speed, its aim is refreshed only while the player is within 17 units,
// and while steering it keeps banking toward the side the probes choose.
class Boss final : public Component {
 public:
  static constexpr float kAimDistance = 17.0f;

  Vec3 _directions;          // drift acceleration, own axes (authored)
  float _vert = 0.0f;
  float _horiz = 0.0f;
  RigidBody* _rb = nullptr;  // its own body, taken when it starts
  NodeRef _waypoint;
  bool _trigger = false;
  Vec3 _EndPos;
  float _leftDist = 0.0f;
  float _rightDist = 0.0f;
  float _speed = 0.0f;       // forward speed, km/h
  NodeRef _playerTransform;  // the player's node (authored)
  Vec3 _distance;            // player position - boss position

  void OnStarted() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(const ContactInfo& info) override;

 private:
  void Steer();
  void Drift();
  void ProbeSides();
};

}  // namespace sky
