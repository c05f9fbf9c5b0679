/*
 * Moves an enemy car by writing its body's velocity in each physics step, once the distance to the
 * player has decided whether the body is kinematic. Trigger contacts choose the flight mode: a
 * "ChekWaypoint" volume stores a target and sets _trigger, so the car heads for _centerWP, and a
 * "waypoint" volume clears both and returns it to forward flight. The frame callback takes out any
 * yaw that steering has added.
 */
#include "race/enemies/EnemyCarController.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/enemies/EnemySteering.h"

namespace sky {

using namespace enemy_steering;

void EnemyCarController::OnStarted() {
  if (!_rb) _rb = GetComponent<RigidBody>();
  transform().SetRotation(Quat::Euler(returnRotation));
}

void EnemyCarController::OnFrame() {
  if (_rb) _realSpeed = _rb->velocity().Length() * 3.6f;
  Node& node = transform();
  Quat q = node.rotation();
  // With x and y both zero the rotation is a pure roll, so there is no yaw to remove.
  if (q.y == 0.0f && q.x == 0.0f) return;
  // The car never turns about the vertical axis: keep pitch and roll, drop the yaw.
  Vec3 e = q.EulerAngles();
  Quat level = Quat::Euler(e.x, 0.0f, e.z);
  node.SetRotation(level);
  if (_rb && &_rb->transform() != &node) _rb->transform().SetRotation(level);
}

void EnemyCarController::OnPhysicsStep() {
  if (!_rb) return;
  // Goes first because it can raise _floatSpeed, which both flight modes read in the same step.
  FollowPlayerDistance();
  float dt = time().deltaTime;
  if (_trigger) {
    FlyToWaypoint(dt);
  } else {
    FlyForward(dt);
  }
}

void EnemyCarController::FollowPlayerDistance() {
  GameObject* player = _player.get();
  if (!player) return;
  float distance = Vec3::Distance(transform().position(), player->transform().position());
  bool far = distance > kAwakeDistance;
  if (_rb->isKinematic != far) _rb->SetKinematic(far);
  // The gain counts per step, not per second, and is kept afterwards: five steps inside 10 units
  // add 100.
  if (distance < kSpeedUpDistance) _floatSpeed += kSpeedUpStep;
}

void EnemyCarController::FlyToWaypoint(float dt) {
  Node& body = _rb->transform();
  _rb->SetVelocity((_centerWP - body.position()).Normalized() * _floatSpeed);
  Node* target = _waypoint.get();
  if (!target) return;
  Vec3 look = target->position() - body.position();
  if (look.SqrLength() == 0.0f) return;
  body.SetRotation(Quat::Slerp(body.rotation(), Quat::LookRotation(look), dt * speedRotation));
}

void EnemyCarController::FlyForward(float dt) {
  Node& body = _rb->transform();
  // Near the ground the car lifts itself instead of following its vertical speed.
  float vertical = body.position().y < 1.2f ? dt * 1.2f + 4.0f : _directions.y;
  // Below y 1.2 a step of 0.02 s gives a lift of 0.02 * 1.2 + 4 = 4.024.
  _rb->SetVelocity(body.forward() * _floatSpeed + body.right() * _directions.x + body.up() * vertical);
  body.SetRotation(Quat::Slerp(body.rotation(), Quat::Euler(returnRotation), dt * speedRotation));
}

void EnemyCarController::OnTriggerEnter(const ContactInfo& info) {
  if (!info.other || !_rb) return;
  GameObject& other = info.other->gameObject();
  if (other.CompareTag("ChekWaypoint")) {
    Node* picked = PickWaypoint(engine(), *info.other);
    // Without a waypoint to pick, the car keeps its present mode, target and velocity.
    if (!picked) return;
    _waypoint = picked;
    _centerWP = WaypointCentre(*picked);
    _rb->SetVelocity(Vec3::Zero());
    _trigger = true;
  } else if (other.CompareTag("waypoint")) {
    transform().SetRotation(Quat::Identity());
    _rb->transform().SetRotation(Quat::Identity());
    _waypoint = NodeRef();
    _trigger = false;
  }
}

}  // namespace sky
