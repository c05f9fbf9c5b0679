#pragma once

#include "platform/math/Vec3.h"

namespace sky {

class RigidBody;

// How the guns push a bullet they have just taken from their pool.
//
// A gun pushes with a continuous force given in the bullet's own frame, once: over one
// physics step that is a velocity change of rotation * force / mass * step. The physics world
// drops forces on a body whose object was activated since its last step (the body rejoins
// the world at that step), and a pooled bullet is always activated in the very frame it is
// fired, so the push is given as that velocity change, which the world keeps for the body.
namespace bullet_push {

// The velocity the body has after one physics step of `localForce` (newtons, own frame).
Vec3 VelocityAfterRelativeForce(const RigidBody& body, const Vec3& localForce);

// Applies it.
void AddRelativeForceOnce(RigidBody& body, const Vec3& localForce);

}  // namespace bullet_push
}  // namespace sky
