/*
 * Builds and applies the transforms that take points from a node's space to world, eye and clip
 * space. Vectors are columns, so in a product the right-hand matrix acts first: projection * view
 * * model. Each builder starts from the identity that a new matrix holds and writes only the
 * elements that differ.
 */
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

// 4x4 matrix, column-major (m[col * 4 + row]) as OpenGL takes it.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) s += at(row, k) * b.at(k, c);
        r.at(row, c) = s;
      }
    }
    return r;
  }

  Vec3 MultiplyPoint(const Vec3& p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Affine matrices give w = 1 and skip the division; w = 0 has no finite point, so the
    // undivided values are returned.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
  }
  // Clip-space w of a point (for projections).
  float ClipW(const Vec3& p) const { return at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3); }

  // Leaves out the translation column, so it suits directions and offsets, not positions.
  Vec3 MultiplyVector(const Vec3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }

  static Mat4 Translate(const Vec3& t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }
  static Mat4 Scale(const Vec3& s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
  }
  // Expects a unit quaternion; another length would bring scaling into the result.
  static Mat4 Rotate(const Quat& q) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
  }
  // Same as Translate * Rotate * Scale without the two products: scaling the columns of the
  // rotation applies the scale first, along the object's own axes.
  static Mat4 TRS(const Vec3& t, const Quat& q, const Vec3& s) {
    Mat4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
      r.at(row, 0) *= s.x;
      r.at(row, 1) *= s.y;
      r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }
  // View of a camera at `position` with `rotation` looking along its +z (y up). The result
  // is an OpenGL eye space (looking down -z): x and y kept, z mirrored.
  static Mat4 View(const Vec3& position, const Quat& rotation) {
    // The inverse of the camera's placement: first move the camera to the origin, then undo its
    // rotation. Negating row 2 puts a point 5 ahead of the camera at z = -5.
    Mat4 inv = Rotate(Quat::Inverse(rotation)) * Translate(-position);
    for (int c = 0; c < 4; ++c) inv.at(2, c) = -inv.at(2, c);
    return inv;
  }
  // OpenGL perspective projection, vertical field of view in degrees.
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 r;
    float f = 1.0f / std::tan(fovYDeg * mathf::kDeg2Rad * 0.5f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Maps the near plane to -1 and the far plane to 1 after division by w. With near 1 and far 3
    // the two terms are -2 and -3: z = -1 gives -1 / 1 and z = -3 gives 3 / 3.
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2.0f * farZ * nearZ / (nearZ - farZ);
    r.at(3, 2) = -1.0f;
    // The identity left a 1 here; it must be 0 so that w is exactly -z.
    r.at(3, 3) = 0.0f;
    return r;
  }
  // Maps the box to -1..1 on each axis: with left 0 and right 800, x = 0 goes to -1 and x = 800 to
  // 1. Opposite sides must differ, or it divides by zero.
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.at(0, 0) = 2.0f / (right - left);
    r.at(1, 1) = 2.0f / (top - bottom);
    r.at(2, 2) = -2.0f / (farZ - nearZ);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
  }
};

}  // namespace sky
