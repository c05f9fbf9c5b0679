/*
 * Passes a body's velocity, force and settings calls to the PhysicsBridge of its engine, where
 * OnEnabled registers it. Position and rotation take another path: they read and write the node's
 * transform and make no bridge call here.
 */
#include "platform/physics/RigidBody.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsBridge.h"

namespace sky {

void RigidBody::OnEnabled() { PhysicsBridge::Of(engine()).Register(this); }

Vec3 RigidBody::velocity() const { return PhysicsBridge::Of(engine()).GetVelocity(this); }
void RigidBody::SetVelocity(const Vec3& v) { PhysicsBridge::Of(engine()).SetVelocity(this, v); }
Vec3 RigidBody::angularVelocity() const { return PhysicsBridge::Of(engine()).GetAngularVelocity(this); }
void RigidBody::SetAngularVelocity(const Vec3& w) { PhysicsBridge::Of(engine()).SetAngularVelocity(this, w); }

// The last argument tells the bridge whether the force is relative: false here, true from
// AddRelativeForce.
void RigidBody::AddForce(const Vec3& force, ForceMode mode) { PhysicsBridge::Of(engine()).AddForce(this, force, mode, false); }
void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  PhysicsBridge::Of(engine()).AddForce(this, force, mode, true);
}
void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  PhysicsBridge::Of(engine()).AddForceAtPosition(this, force, worldPoint, mode);
}

void RigidBody::SetKinematic(bool on) {
  // The field must be set before the refresh, which is handed only the body and not the new value.
  // Assigning the public field directly makes no such call.
  isKinematic = on;
  PhysicsBridge::Of(engine()).RefreshBodySettings(this);
}

void RigidBody::SetUseGravity(bool on) {
  useGravity = on;
  PhysicsBridge::Of(engine()).RefreshBodySettings(this);
}

void RigidBody::SetDrag(float linear, float angular) {
  drag = linear;
  angularDrag = angular;
  PhysicsBridge::Of(engine()).RefreshBodySettings(this);
}

// Only the node is changed here; the body follows at the next physics step.
void RigidBody::MovePosition(const Vec3& p) { transform().SetPosition(p); }
void RigidBody::MoveRotation(const Quat& q) { transform().SetRotation(q); }
Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }

}  // namespace sky
