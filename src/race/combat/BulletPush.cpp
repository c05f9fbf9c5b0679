/*
 * Turns a one-time push in the body's own frame into an immediate change added to its current
 * velocity.
 */
#include "race/combat/BulletPush.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/physics/RigidBody.h"

namespace sky::bullet_push {

Vec3 VelocityAfterRelativeForce(const RigidBody& body, const Vec3& localForce) {
  Vec3 worldForce = body.transform().rotation() * localForce;
  // Keeps the division finite for a body of zero mass.
  float mass = std::max(body.mass, 1e-6f);
  return body.velocity() + worldForce * (Time::kFixedDeltaTime / mass);
}

void AddRelativeForceOnce(RigidBody& body, const Vec3& localForce) {
  body.SetVelocity(VelocityAfterRelativeForce(body, localForce));
}

}  // namespace sky::bullet_push
