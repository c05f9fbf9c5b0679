#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace sky {

// A simulated body on an object. Its node follows the simulation after each physics
// step; moving the node by hand teleports the body at the next step.
class RigidBody : public Component {
 public:
  RigidBody() = default;
  RigidBody(float mass_, bool useGravity_, bool isKinematic_) : mass(mass_), useGravity(useGravity_), isKinematic(isKinematic_) {}

  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = true;  // bodies here are steered by code, not tumbled by hits
  // Per second: every physics step first takes drag * step of the velocity away (angularDrag *
  // step of the spin), then adds the step's forces, so a constant acceleration a settles at a
  // speed of a / drag. Applied through Bullet's own damping (btRigidBody::setDamping),
  // converted to this meaning for the step length.
  float drag = 0.0f;
  float angularDrag = 0.05f;

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void SetKinematic(bool on);
  void SetUseGravity(bool on);
  void SetDrag(float linear, float angular);
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);
  Vec3 position() const;
  Quat rotation() const;

  void OnEnabled() override;

 private:
  friend class PhysicsBridge;
  int entry_ = 0;  // bridge entry + 1; 0 while not in the world
  Vec3 pendingVelocity_;
  bool hasPendingVelocity_ = false;
};

}  // namespace sky
