/*
 * Stores a box as centre and half size, and derives its corners on demand for the point tests.
 */
#pragma once

#include "platform/math/Vec3.h"

namespace sky {

// Axis-aligned box in world space.
struct Bounds {
  Vec3 center;
  // Must not be negative, or Min would pass Max and Contains would fail.
  Vec3 extents;  // half the size

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const {
    Vec3 lo = Min();
    Vec3 hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  Vec3 ClosestPoint(const Vec3& p) const {
    Vec3 lo = Min();
    Vec3 hi = Max();
    // A point inside comes back unchanged.
    return {mathf::Clamp(p.x, lo.x, hi.x), mathf::Clamp(p.y, lo.y, hi.y), mathf::Clamp(p.z, lo.z, hi.z)};
  }
};

}  // namespace sky
