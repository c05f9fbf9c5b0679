/*
 * Turns the player's held input into motion and tilt. Turn and Vertical store the input as -1, 0
 * or +1, the physics step builds the velocity from it, and the frame callback blends the pitch and
 * removes yaw. At start the car also hands its pivot to the race camera, if there is one.
 */
#include "race/player/Car.h"

#include "platform/physics/RigidBody.h"
#include "race/player/ReferenceCamera.h"

namespace sky {

namespace {
constexpr float kBlend = 0.02f;
}

void Car::OnStarted() {
  if (ReferenceCamera* camera = ReferenceCamera::_camera.get()) {
    GameObject* p = pivot.get();
    camera->pivot = p ? &p->transform() : nullptr;
  }
  transform().SetRotation(Quat::Euler(returnRotation));
}

void Car::OnPhysicsStep() {
  if (!_rb) return;
  // Read before the new velocity is written, so it is the speed the body came into this step with;
  // 10 units per second reads as 36 km/h.
  _spd = _rb->velocity().z * 3.6f;
  const Node& node = _rb->transform();
  float s = _speedConstanta;
  // At cruise 10 with _direction +1 this is 10 forward and 5 to the right.
  Vec3 v = node.forward() * s + node.right() * _direction * (s * 0.5f) + node.up() * _vertical * (s * 0.5f);
  _rb->SetVelocity(v);
  if (_spd > _mzxSpeed) {
    // The limit is a whole number of units per second: 150 km/h gives 41, not 41.67.
    float limit = static_cast<float>(static_cast<int>(_mzxSpeed / 3.6f));
    _rb->SetVelocity(_rb->velocity().Normalized() * limit);
  }
}

void Car::OnFrame() {
  if (engine().input().GetKeyDown(Key::F)) RotationPlayer();
  Node& node = transform();
  Quat q = node.rotation();
  Vec3 e = q.EulerAngles();
  node.SetRotation(Quat::Lerp(q, Quat::Euler(q.x - _vertical * _Angle, e.y, e.z), kBlend));
  Quat locked = node.rotation();
  if (locked.y != 0.0f) {
    Vec3 le = locked.EulerAngles();
    node.SetRotation(Quat::Euler(le.x, 0.0f, le.z));
  }
}

void Car::Turn(int coeff, bool /*_isControlled*/) {
  _direction = static_cast<float>(coeff);
  Node& node = transform();
  Quat q = node.rotation();
  Vec3 e = q.EulerAngles();
  // One call covers 2% of the way, so banking needs repeated calls. With coeff 1 the roll settles
  // at -15, where the target -30 + 15 equals the roll itself.
  node.SetRotation(Quat::Lerp(q, Quat::Euler(e.x, e.y, -_Angle * static_cast<float>(coeff) - e.z), kBlend));
}

void Car::Vertical(int coeff) { _vertical = static_cast<float>(coeff); }

void Car::RotationPlayer() {
  Node& node = transform();
  Quat q = node.rotation();
  node.SetRotation(Quat::Lerp(q, Quat::Euler(q.x, q.y, 360.0f), 0.5f));
}

}  // namespace sky
