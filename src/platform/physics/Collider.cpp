/*
 * Enters colliders into the physics bridge and answers geometry questions straight from the node's
 * current transform and the shape's fields. Nothing is cached or read from the physics world, so a
 * moved node shows here before the next step. ClosestPoint relies on bounds for round shapes,
 * where all three extents equal the radius.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/RigidBody.h"

namespace sky {

// Enabling again is harmless, since Register ignores a collider that already has an entry.
void Collider::OnEnabled() { PhysicsBridge::Of(engine()).Register(this); }


// Searched on each call, so it follows reparenting at once.
RigidBody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<RigidBody>(); }

Bounds Collider::bounds() const {
  const Node& node = transform();
  Vec3 scale = node.lossyScale();
  Vec3 worldCenter = node.TransformPoint(center);
  if (shape_ == Shape::Box) {
    Vec3 half = Vec3::Scale(static_cast<const BoxCollider*>(this)->size, scale) * 0.5f;
    // A negative size or scale would otherwise give negative extents.
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    Quat q = node.rotation();
    Vec3 ax = q * Vec3::Right();
    Vec3 ay = q * Vec3::Up();
    Vec3 az = q * Vec3::Forward();
    // Sums each rotated half axis's share along the world axes: a 2x2x2 box turned 45 degrees
    // about y reaches about 1.414 in x and z, and 1 in y.
    Vec3 ext{std::fabs(ax.x) * half.x + std::fabs(ay.x) * half.y + std::fabs(az.x) * half.z,
             std::fabs(ax.y) * half.x + std::fabs(ay.y) * half.y + std::fabs(az.y) * half.z,
             std::fabs(ax.z) * half.x + std::fabs(ay.z) * half.y + std::fabs(az.z) * half.z};
    return {worldCenter, ext};
  }
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 2,
  // 3) gives 1.5.
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  float r = static_cast<const SphereCollider*>(this)->radius * s;
  return {worldCenter, {r, r, r}};
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
  const Node& node = transform();
  if (shape_ == Shape::Box) {
    // Clamp in the box's own frame (scale included), then back to world space.
    Vec3 local = node.InverseTransformPoint(point) - center;
    // Unscaled, because the local point already has the scale divided out.
    Vec3 half = static_cast<const BoxCollider*>(this)->size * 0.5f;
    Vec3 clamped{mathf::Clamp(local.x, -std::fabs(half.x), std::fabs(half.x)),
                 mathf::Clamp(local.y, -std::fabs(half.y), std::fabs(half.y)),
                 mathf::Clamp(local.z, -std::fabs(half.z), std::fabs(half.z))};
    return node.TransformPoint(clamped + center);
  }
  Bounds b = bounds();
  Vec3 d = point - b.center;
  float r = b.extents.x;
  // Also catches a point at the center, which has no direction to normalize.
  if (d.Length() <= r) return point;
  return b.center + d.Normalized() * r;
}

}  // namespace sky
