#pragma once

#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace sky {

// The exact geometry of a collider's shape in its own frame: centred on the origin, a capsule's
// core segment along y. Closest points and ray hits are computed from it directly, without
// Bullet's iterative convex casts.
struct ShapeGeometry {
  ShapeType type = ShapeType::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                 // sphere and capsule
  float halfSegment = 0.0f;            // capsule: half the length of its core segment; 0 for a sphere

  // Sizes as a collider describes them (full box size, full capsule height); tiny or negative
  // values are made small positive ones.
  static ShapeGeometry From(const ColliderDesc& desc);

  // Closest point of the solid shape; a point inside is returned unchanged.
  Vec3 ClosestPoint(const Vec3& p) const;

  // First hit of the ray origin + dir·t, 0 <= t <= maxT, with `dir` of unit length. A shape that
  // holds the origin is not hit. `normal` is the outward surface normal at the hit.
  bool Raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const;

 private:
  bool RaycastBox(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const;
  bool RaycastRound(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const;
};

}  // namespace sky
