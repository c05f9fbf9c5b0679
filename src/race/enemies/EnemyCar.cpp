/*
 * Steers an enemy car by forces, in the same two modes as Boss: toward its waypoint while
 * `_trigger` is set, along `_directions` otherwise. OnFrame refreshes the aim and the push
 * strength, which the physics step then uses after capping the speed. Unlike the boss, it aims at
 * any distance from the player and does not pick a new waypoint on contact.
 */
#include "race/enemies/EnemyCar.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/enemies/EnemySteering.h"

namespace sky {

using namespace enemy_steering;

void EnemyCar::OnStarted() { _rb = GetComponent<RigidBody>(); }

void EnemyCar::OnTriggerEnter(const ContactInfo& info) {
  if (!info.other) return;
  float y = ContactHeight(*info.other, transform().position());
  if (info.other->gameObject().CompareTag("ChekWaypoint")) _trigger = true;
  if (info.other->gameObject().CompareTag("waypoint")) _trigger = false;
  // Gives a pitch target of about +15 above this height and about -15 below it; exactly 0.5 leaves
  // the sign of the last contact.
  if (y > 0.5f) _vert = 1.0f;
  if (y < 0.5f) _vert = -1.0f;
}

void EnemyCar::OnFrame() {
  _vectorSpeed = _directions.z;
  if (Node* target = _waypoint.get()) {
    Vec3 d = target->position() - transform().position();
    float length = d.Length();
    // A car exactly on its waypoint keeps its last aim, which avoids dividing by zero.
    if (length > 0.0f) _EndPos = d / length;
  }
}

void EnemyCar::OnPhysicsStep() {
  if (!_rb) return;
  // Capped before the pushes, so the force of this step comes on top of the reduced velocity.
  LimitSpeed();
  if (_trigger) {
    Steer();
  } else {
    Drift();
  }
  ProbeSides();
}

void EnemyCar::LimitSpeed() {
  Vec3 v = _rb->velocity();
  _speed = v.Length();
  if (_speed > MaxSpeed) {
    // The limit divides by 3.6 and keeps the whole part: a speed of 250 becomes 69.
    float reduced = static_cast<float>(static_cast<int>(_speed / 3.6f));
    _rb->SetVelocity(v.Normalized() * reduced);
  }
}

void EnemyCar::Steer() {
  _rb->AddRelativeForce(_EndPos.Normalized() * _vectorSpeed, ForceMode::Acceleration);
  Node& node = transform();
  Quat q = node.rotation();
  Vec3 e = q.EulerAngles();
  // The quaternion's x is used as an angle in degrees: the pitch settles near +-15.
  BlendToward(node, Quat::Euler(mathf::Clamp(q.x + _vert * 15.0f, -25.0f, 25.0f), e.y, e.z), kBlend);
  if (Node* target = _waypoint.get()) {
    if (EqualByDirection(node.position(), target->position())) _trigger = false;
  }
}

void EnemyCar::Drift() {
  // Only the z part sets the strength, the vector gives just the heading: (3, 0, 4) pushes with 4,
  // not 5, as (2.4, 0, 3.2).
  _rb->AddRelativeForce(_directions.Normalized() * _vectorSpeed, ForceMode::Acceleration);
  // Identity clears yaw as well as pitch and roll, so a drifting car also turns back to the
  // world's axes.
  BlendToward(transform(), Quat::Identity(), kBlend);
}

void EnemyCar::ProbeSides() {
  SideProbes(engine(), transform().position(), _leftDist, _rightDist);
  if (_leftDist < _rightDist) {
    Log::Debug("уйти вправо");
    _horiz = -10.0f;
  } else {
    Log::Debug("уйти в лево");
    _horiz = 10.0f;
  }
}

}  // namespace sky
