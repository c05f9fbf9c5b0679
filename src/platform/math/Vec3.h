/*
 * Gives the engine a three-float vector held by value: apart from the compound assignments,
 * operations leave their operands alone and return a new result. Lengths, distances, normalising
 * and the approximate == build on SqrLength, so a change there reaches them all. Turns are
 * measured by Angle, to which SignedAngle adds a direction taken from the cross product.
 */
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"

namespace sky {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

  // Approximate equality: the difference is shorter than 0.00001.
  bool operator==(const Vec3& o) const { return (*this - o).SqrLength() < 1e-10f; }
  bool operator!=(const Vec3& o) const { return !(*this == o); }
  bool ExactlyEquals(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }

  float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  // A vector shorter than 1e-5 normalises to zero.
  Vec3 Normalized() const {
    float len = Length();
    // The threshold avoids dividing by a length near zero. For example {0, 3, 4} has length 5 and
    // gives {0, 0.6, 0.8}.
    return len > 1e-5f ? *this / len : Zero();
  }

  static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
  static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * mathf::Clamp01(t); }
  static Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // Returning the target itself avoids overshoot and rounding drift: from 0 towards x = 10, a
    // step of 3 gives 3 and a step of 12 gives exactly 10. The zero test matters for a negative
    // maxDelta, where the division below would otherwise be by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
  }
  // Unsigned angle between two vectors in degrees, 0..180.
  static float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    float c = mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * mathf::kRad2Deg;
  }
  // Angle from `from` to `to` in degrees, negative when the turn is clockwise about `axis`.
  static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    // A zero product, as for parallel vectors, counts as positive. From Forward to Right the cross
    // product is {0, 1, 0}, so about Up the result is +90.
    float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
  }
  static Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float sq = v.SqrLength();
    // Comparing squares spares the square root for vectors already within the limit.
    if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
  }
};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

}  // namespace sky
