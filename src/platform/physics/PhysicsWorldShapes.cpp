/*
 * Answers closest-point and ray queries for boxes, spheres and capsules in the shape's own frame.
 * From turns a collider description into positive half sizes, which the queries then rely on.
 * Raycast first uses ClosestPoint to reject an origin inside the shape, then takes the slab test
 * for a box or the round test for the rest. A sphere is handled as a capsule whose core segment
 * has length 0.
 */
#include "platform/physics/PhysicsWorldShapes.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

constexpr float kMinExtent = 1e-4f;

struct Vec3d {
  double x, y, z;
};
Vec3d D(const Vec3& v) { return {v.x, v.y, v.z}; }
double Dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// First hit of the ray with a sphere at `c`; the origin is known to lie outside it. Works on the
// ray's closest approach so that far spheres keep their precision.
bool RaySphere(const Vec3d& o, const Vec3d& d, double cy, double r, double& t) {
  Vec3d m{o.x, o.y - cy, o.z};
  double b = Dot(m, d);
  if (b > 0.0) return false;  // moving away
  // q is the offset from the centre at the ray's closest approach, which lies at t = -b. Starting
  // 10 away and aimed at the centre of a radius 1 sphere: b = -10, q = 0, disc = 1, so t = 9.
  Vec3d q{m.x - b * d.x, m.y - b * d.y, m.z - b * d.z};
  double disc = r * r - Dot(q, q);
  if (disc < 0.0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

// First hit of the ray with the side of a cylinder about y of radius r, |y| <= h.
bool RayCylinderSide(const Vec3d& o, const Vec3d& d, double h, double r, double& t) {
  double a = d.x * d.x + d.z * d.z;
  // A ray almost parallel to y cannot enter through the side; the end spheres decide.
  if (a < 1e-12) return false;
  double b = (o.x * d.x + o.z * d.z) / a;  // -t of the closest approach to the axis
  double qx = o.x - b * d.x;
  double qz = o.z - b * d.z;
  // Dividing by a turns a squared horizontal distance into a squared t. With a = 0.25, r = 1 and a
  // ray through the axis, disc is 4, so the entry lies 2 before the closest approach.
  double disc = (r * r - (qx * qx + qz * qz)) / a;
  if (disc < 0.0) return false;
  t = -b - std::sqrt(disc);
  double y = o.y + t * d.y;
  return t >= 0.0 && std::fabs(y) <= h;
}

}  // namespace

ShapeGeometry ShapeGeometry::From(const ColliderDesc& desc) {
  ShapeGeometry g;
  g.type = desc.shape;
  g.halfExtents = {std::max(std::fabs(desc.size.x) * 0.5f, kMinExtent), std::max(std::fabs(desc.size.y) * 0.5f, kMinExtent),
                   std::max(std::fabs(desc.size.z) * 0.5f, kMinExtent)};
  g.radius = std::max(std::fabs(desc.radius), kMinExtent);
  // The height includes both round ends: height 2 with radius 0.5 leaves a half segment of 0.5. A
  // capsule shorter than its diameter gets 0 and acts as a sphere.
  g.halfSegment = desc.shape == ShapeType::Capsule ? std::max(std::fabs(desc.height) * 0.5f - g.radius, 0.0f) : 0.0f;
  return g;
}

Vec3 ShapeGeometry::ClosestPoint(const Vec3& p) const {
  if (type == ShapeType::Box) {
    const Vec3& h = halfExtents;
    return {mathf::Clamp(p.x, -h.x, h.x), mathf::Clamp(p.y, -h.y, h.y), mathf::Clamp(p.z, -h.z, h.z)};
  }
  Vec3 core{0.0f, mathf::Clamp(p.y, -halfSegment, halfSegment), 0.0f};
  Vec3 d = p - core;
  float len = d.Length();
  // A point on the core has len 0 and returns here unchanged, so the division never sees zero
  // while the radius is positive. Returning p itself, not a recomputed value, is what lets Raycast
  // compare exactly.
  return len <= radius ? p : core + d * (radius / len);
}

bool ShapeGeometry::Raycast(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const {
  if (ClosestPoint(origin).ExactlyEquals(origin)) return false;  // starts inside
  return type == ShapeType::Box ? RaycastBox(origin, dir, maxT, t, normal) : RaycastRound(origin, dir, maxT, t, normal);
}

bool ShapeGeometry::RaycastBox(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const {
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  float enter = 0.0f;
  float leave = maxT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return false;  // parallel to this slab and outside it
      continue;
    }
    // The sign of d picks the face met first. For o = -3, d = 1, h = 1 the slab is entered at t =
    // 2 and left at t = 4.
    float tNear = (-std::copysign(h[i], d[i]) - o[i]) / d[i];
    float tFar = (std::copysign(h[i], d[i]) - o[i]) / d[i];
    // The last slab entered is the face that is hit. The strict comparison lets the earlier axis
    // keep the normal when two entries tie at an edge.
    if (tNear > enter) {
      enter = tNear;
      axis = i;
    }
    leave = std::min(leave, tFar);
    // One slab is left before another is entered, or the entry lies beyond maxT, where `leave`
    // started.
    if (enter > leave) return false;
  }
  if (axis < 0) return false;
  float n[3] = {0.0f, 0.0f, 0.0f};
  n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  t = enter;
  normal = {n[0], n[1], n[2]};
  return true;
}

bool ShapeGeometry::RaycastRound(const Vec3& origin, const Vec3& dir, float maxT, float& t, Vec3& normal) const {
  Vec3d o = D(origin);
  Vec3d d = D(dir);
  double best = static_cast<double>(maxT);
  bool hit = false;
  double candidate = 0.0;
  if (halfSegment > 0.0f && RayCylinderSide(o, d, halfSegment, radius, candidate) && candidate <= best) {
    best = candidate;
    hit = true;
  }
  for (double cy : {static_cast<double>(halfSegment), -static_cast<double>(halfSegment)}) {
    if (RaySphere(o, d, cy, radius, candidate) && candidate <= best) {
      best = candidate;
      hit = true;
    }
    // With no core segment both centres coincide, so the second sphere would repeat the first.
    if (halfSegment == 0.0f) break;
  }
  if (!hit) return false;
  t = static_cast<float>(best);
  Vec3 p = origin + dir * t;
  // The nearest core point gives a horizontal normal on the side and one from the end's centre on
  // a cap.
  Vec3 core{0.0f, mathf::Clamp(p.y, -halfSegment, halfSegment), 0.0f};
  normal = (p - core).Normalized();
  return true;
}

}  // namespace sky
