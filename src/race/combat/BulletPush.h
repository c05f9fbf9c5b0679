#pragma once

#include "platform/math/Vec3.h"

namespace sky {

class RigidBody;

// How the guns push a bullet they have just taken from their pool.
//
// A gun pushes with a continuous force given in the bullet's own frame, once: over one
// physics step that is a velocity change of rotation * force / mass * step, which is what is
// applied here, at once, so the bullet's speed is known in the frame it is fired.
namespace bullet_push {

// The velocity the body has after one physics step of `localForce` (newtons, own frame).
Vec3 VelocityAfterRelativeForce(const RigidBody& body, const Vec3& localForce);

// Applies it.
void AddRelativeForceOnce(RigidBody& body, const Vec3& localForce);

}  // namespace bullet_push
}  // namespace sky
