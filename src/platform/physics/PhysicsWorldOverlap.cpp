#include "platform/physics/PhysicsWorldOverlap.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace sky {
namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btVector3 ClosestOn(const ShapeGeometry& g, const btTransform& t, const btVector3& world) {
  return t * ToBt(g.ClosestPoint(FromBt(t.invXform(world))));
}

btVector3 Direction(const btVector3& v, const btVector3& fallback) {
  btScalar length = v.length();
  if (length > 1e-6f) return v / length;
  btScalar fallbackLength = fallback.length();
  return fallbackLength > 1e-6f ? fallback / fallbackLength : btVector3(0, 1, 0);
}

// Separating-axis test of two boxes: the three face axes of each and the nine edge pairs, every
// gap measured against the tolerance along that (unit) axis.
bool BoxesTouch(const btVector3& ha, const btTransform& ta, const btVector3& hb, const btTransform& tb, float tol) {
  const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());  // r[i][j] = Ai . Bj
  const btVector3 d = ta.getBasis().transpose() * (tb.getOrigin() - ta.getOrigin());
  constexpr float kParallel = 1e-6f;
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + kParallel;
  }
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(d[i]) > ha[i] + rb + tol) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float dj = d[0] * r[0][j] + d[1] * r[1][j] + d[2] * r[2][j];
    if (std::fabs(dj) > ra + hb[j] + tol) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      float length = std::sqrt(std::fmax(0.0f, 1.0f - r[i][j] * r[i][j]));
      if (length < 1e-4f) continue;  // parallel edges: the face axes decide
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float dl = d[i2] * r[i1][j] - d[i1] * r[i2][j];
      if (std::fabs(dl) > ra + rb + tol * length) return false;
    }
  }
  return true;
}

// A sphere (centre `c`, radius) against another shape, by its closest point: a box is its core
// (the box less its margin) grown by the margin, so its edges and corners are rounded.
bool SphereTouches(const btVector3& c, float radius, const OverlapShape& other, btVector3& point,
                   btVector3& normalToSphere) {
  const ShapeGeometry& g = other.geometry;
  const btTransform& t = other.transform;
  float tol = PhysicsWorld::kContactDistance;
  float grow = 0.0f;
  ShapeGeometry core = g;
  if (g.type == ShapeType::Box) {
    grow = other.boxMargin;
    core.halfExtents = g.halfExtents - Vec3{grow, grow, grow};
  } else if (g.type == ShapeType::Sphere) {
    tol = 0.0f;  // two spheres touch when they overlap
  }
  btVector3 q = ClosestOn(core, t, c);
  btVector3 gap = c - q;
  float reach = radius + grow + tol;
  if (gap.length2() > reach * reach) return false;
  normalToSphere = Direction(gap, c - t.getOrigin());
  btVector3 onOther = q + normalToSphere * grow;
  point = (onOther + (c - normalToSphere * radius)) * 0.5f;
  return true;
}

}  // namespace

Overlap TestOverlap(const OverlapShape& sa, const OverlapShape& sb, bool wasTouching, btVector3& point,
                    btVector3& normal) {
  const ShapeGeometry& a = sa.geometry;
  const ShapeGeometry& b = sb.geometry;
  const btTransform& ta = sa.transform;
  const btTransform& tb = sb.transform;
  if (a.type == ShapeType::Sphere) {
    return SphereTouches(ta.getOrigin(), a.radius, sb, point, normal) ? Overlap::Touching : Overlap::Apart;
  }
  if (b.type == ShapeType::Sphere) {
    if (!SphereTouches(tb.getOrigin(), b.radius, sa, point, normal)) return Overlap::Apart;
    normal = -normal;
    return Overlap::Touching;
  }
  if (a.type != ShapeType::Box || b.type != ShapeType::Box) return Overlap::Unhandled;
  const float tolerance = wasTouching ? PhysicsWorld::kContactDistance : 0.0f;
  if (!BoxesTouch(ToBt(a.halfExtents), ta, ToBt(b.halfExtents), tb, tolerance)) return Overlap::Apart;
  // A point between the two surfaces: the closest points of each box to the other, refined once.
  btVector3 onB = ClosestOn(b, tb, ClosestOn(a, ta, tb.getOrigin()));
  btVector3 onA = ClosestOn(a, ta, onB);
  point = (onA + onB) * 0.5f;
  normal = Direction(onA - onB, ta.getOrigin() - tb.getOrigin());
  return Overlap::Touching;
}

}  // namespace sky
