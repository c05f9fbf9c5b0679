#pragma once

#include "platform/engine/Engine.h"
#include "platform/math/Vec2.h"

namespace sky {

class RigidBody;

// An enemy car whose velocity is set directly: it flies forward (with a lift near the
// ground) or straight to the centre of its waypoint, waits kinematic while the player is
// far, and speeds up in every physics step that the player spends close to it.
class EnemyCarController : public Component {
 public:
  static constexpr float kAwakeDistance = 25.0f;    // kinematic beyond this distance to the player
  static constexpr float kSpeedUpDistance = 10.0f;  // closer than this: +20 forward speed per step
  static constexpr float kSpeedUpStep = 20.0f;

  RigidBody* _rb = nullptr;  // authored; a pooled copy without one uses its own object's body
  Vec2 _directions;          // x lateral speed, y vertical speed
  float _floatSpeed = 0.0f;  // forward speed
  float _realSpeed = 0.0f;   // km/h read-out
  Vec3 returnRotation;       // Euler angles of the resting orientation
  NodeRef _waypoint;
  bool _trigger = false;
  Vec3 _centerWP;
  ObjectRef _player;
  float speedRotation = 1.0f;

  void OnStarted() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(const ContactInfo& info) override;

 private:
  void FollowPlayerDistance();
  void FlyToWaypoint(float dt);
  void FlyForward(float dt);
};

}  // namespace sky
