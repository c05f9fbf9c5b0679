/*
 * The physics step sets the velocity from `_direction`, while the frame and the turn calls blend
 * the node's rotation toward a bank. Turning and Turn store the direction, so it stays in force
 * until another call changes it.
 */
#include "race/player/PlayerMovenment.h"

#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"

namespace sky {

namespace {
// Applied once per call and not scaled by time, so the banking rate follows the call rate.
constexpr float kBlend = 0.02f;
}

void PlayerMovenment::OnPhysicsStep() {
  if (!_RB) return;
  const Node& node = _RB->transform();
  float s = _speedConstanta;
  // Replaces the whole velocity, vertical part included: speed 10 with direction 1 gives 10
  // forward and 5 to the right.
  _RB->SetVelocity(node.forward() * s + node.right() * _direction * (s * 0.5f));
}

void PlayerMovenment::OnFrame() {
  Node& node = transform();
  Quat q = node.rotation();
  Vec3 e = q.EulerAngles();
  node.SetRotation(Quat::Lerp(q, Quat::Euler(q.x - _vertical * _Angle, e.y, e.z - _direction * _Angle), kBlend));
}

void PlayerMovenment::Turning(int direction) {
  _direction = static_cast<float>(direction);
  Node& node = transform();
  Quat q = node.rotation();
  Vec3 e = q.EulerAngles();
  node.SetRotation(Quat::Lerp(q, Quat::Euler(e.x, e.y, -_Angle * _direction - e.z), kBlend));
}

void PlayerMovenment::Turn(float coeff, bool _isControl) {
  _direction = coeff;
  _controller = _isControl;
  Log::DebugFormat("%g", static_cast<double>(coeff));
  Node& node = transform();
  Quat q = node.rotation();
  Vec3 e = q.EulerAngles();
  node.SetRotation(Quat::Lerp(q, Quat::Euler(e.x, e.y, -e.z - _Angle * coeff), kBlend));
}

}  // namespace sky
