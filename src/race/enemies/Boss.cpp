/*
 * Switches the boss between steering to a waypoint and drifting, by the `_trigger` flag. Trigger
 * contacts set the flag, the waypoint and the vertical sign; OnFrame keeps the aim direction
 * fresh; OnPhysicsStep turns these into force and rotation. Steer clears the flag itself once the
 * waypoint is reached, so drifting takes over at the next physics step.
 */
#include "race/enemies/Boss.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/enemies/EnemySteering.h"

namespace sky {

using namespace enemy_steering;

void Boss::OnStarted() { _rb = GetComponent<RigidBody>(); }

void Boss::OnTriggerEnter(const ContactInfo& info) {
  if (!info.other) return;
  float y = ContactHeight(*info.other, transform().position());
  GameObject& other = info.other->gameObject();
  if (other.CompareTag("ChekWaypoint")) {
    if (Node* picked = PickWaypoint(engine(), *info.other)) _waypoint = picked;
    _trigger = true;
  } else if (other.CompareTag("waypoint")) {
    _trigger = false;
  }
  // A height of exactly 0.5 keeps the previous sign, which otherwise lasts until the next contact.
  if (y > 0.5f) _vert = 1.0f;
  if (y < 0.5f) _vert = -1.0f;
}

void Boss::OnFrame() {
  Node* player = _playerTransform.get();
  if (!player) return;
  Vec3 position = transform().position();
  _distance = player->position() - position;
  Node* target = _waypoint.get();
  // Farther than 17 from the player the boss keeps its last aim.
  if (_distance.Length() > kAimDistance || !target) return;
  Vec3 d = target->position() - position;
  float length = d.Length();
  // With zero length there is no direction to divide out, so the last aim stays.
  if (length > 0.0f) _EndPos = d / length;
}

void Boss::OnPhysicsStep() {
  if (!_rb) return;
  // The steering push scales with this value: a z velocity of 10 gives 36, and at 0 Steer adds no
  // force.
  _speed = _rb->velocity().z * 3.6f;
  if (_trigger) {
    Steer();
  } else {
    Drift();
  }
  // Runs after the steering, so the side chosen here banks the boss from the next physics step on.
  ProbeSides();
}

void Boss::Steer() {
  _rb->AddForce(_EndPos * _speed, ForceMode::Acceleration);
  Node& node = transform();
  Quat q = node.rotation();
  Vec3 e = q.EulerAngles();
  // The roll target is always 10 degrees past the current roll: the boss keeps banking.
  BlendToward(node, Quat::Euler(q.x + _vert * 15.0f, e.y, e.z + _horiz * 5.0f), kBlend);
  if (Node* target = _waypoint.get()) {
    if (EqualByDirection(node.position(), target->position())) _trigger = false;
  }
}

void Boss::Drift() {
  _rb->AddRelativeForce(_directions, ForceMode::Acceleration);
  BlendToward(transform(), Quat::Identity(), kBlend);
}

void Boss::ProbeSides() {
  SideProbes(engine(), transform().position(), _leftDist, _rightDist);
  // More room on the left gives -2, a roll target 10 degrees below the current roll; equal
  // distances take the other branch and give 10 above.
  if (_leftDist > _rightDist) {
    Log::Debug("уйти вправо");
    _horiz = -2.0f;
  } else {
    Log::Debug("уйти в лево");
    _horiz = 2.0f;
  }
}

}  // namespace sky
