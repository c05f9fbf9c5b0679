/*
 * Represents rotations as quaternions, builds them from axes, Euler angles or directions, and
 * blends between them. A product a * b applies b first, then a. Inverse, Angle and the rotation of
 * vectors are right just for unit length; the interpolations and FromBasis normalise their
 * results, but the four-component constructor and the product do not. Since q and -q are the same
 * rotation, the blends and Angle allow for the sign of the dot product.
 */
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vec3.h"

namespace sky {

// Unit quaternion. Euler angles are degrees applied about z, then x, then y (so the
// rotation is Ry * Rx * Rz); angles read back lie in [0, 360).
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  static Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about y gives y = 0.7071 and w = 0.7071.
    float half = degrees * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }

  static Quat Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
  }
  static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }

  Vec3 EulerAngles() const {
    // The sine of the x angle, taken from one element of the rotation matrix.
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Also keeps asin inside its domain when rounding takes sinX past 1. An x angle within about
    // 0.26 degrees of straight up or down takes the other branch and reads as exactly 90 or 270.
    if (std::fabs(sinX) < 0.99999f) {
      ex = std::asin(sinX);
      ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
      ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
      // Gimbal lock: the roll folds into the yaw.
      ex = std::copysign(mathf::kPi * 0.5f, sinX);
      // With z fixed at 0, the first matrix column alone gives the y angle.
      ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
      ez = 0.0f;
    }
    return {Wrap360(ex * mathf::kRad2Deg), Wrap360(ey * mathf::kRad2Deg), Wrap360(ez * mathf::kRad2Deg)};
  }

  // Order matters, as swapping the operands gives another rotation. Rounding error builds up over
  // long chains until Normalized is called.
  constexpr Quat operator*(const Quat& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y,
            w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x,
            w * b.w - x * b.x - y * b.y - z * b.z};
  }

  Vec3 operator*(const Vec3& v) const {
    // v' = v + 2w(q x v) + 2(q x (q x v))
    Vec3 qv{x, y, z};
    // Two cross products replace a matrix. For 90 degrees about y and v = (0, 0, 1), t is (1.414,
    // 0, 0) and the result is (1, 0, 0).
    Vec3 t = Vec3::Cross(qv, v) * 2.0f;
    return v + t * w + Vec3::Cross(qv, t);
  }

  // Rotations less than about 0.16 degrees apart count as equal. q and -q compare unequal here,
  // although Angle gives 0 for them.
  bool operator==(const Quat& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
  bool operator!=(const Quat& o) const { return !(*this == o); }

  static constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Quat Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction; dividing would give huge or non-finite parts.
    if (len < 1e-12f) return Identity();
    return {x / len, y / len, z / len, w / len};
  }
  constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
  // The conjugate is the inverse for unit length alone, so nothing is divided here.
  static Quat Inverse(const Quat& q) { return q.Conjugate(); }

  // Normalised linear interpolation along the shorter arc, t clamped to 0..1.
  static Quat Lerp(const Quat& a, const Quat& b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }
  static Quat LerpUnclamped(const Quat& a, const Quat& b, float t) {
    // A negative dot means b lies on the long way round; negating it gives the same rotation by
    // the short way.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float s = 1.0f - t;
    Quat r{a.x * s + b.x * sign * t, a.y * s + b.y * sign * t, a.z * s + b.z * sign * t, a.w * s + b.w * sign * t};
    // The straight blend cuts inside the unit sphere: halfway between rotations 90 degrees apart
    // its length is about 0.92.
    return r.Normalized();
  }
  // Spherical interpolation along the shorter arc, t clamped to 0..1.
  static Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = mathf::Clamp01(t);
    float cosTheta = Dot(a, b);
    Quat end = b;
    if (cosTheta < 0.0f) {
      cosTheta = -cosTheta;
      end = {-b.x, -b.y, -b.z, -b.w};
    }
    // Below roughly 3.6 degrees of rotation sinTheta nears zero and the divisions below lose
    // accuracy, while the straight blend is practically the same.
    if (cosTheta > 0.9995f) return LerpUnclamped(a, end, t);
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1. Halfway across a 90 degree turn
    // both are about 0.541.
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quat{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb}
        .Normalized();
  }
  // Angle between two orientations in degrees.
  static float Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(Dot(a, b));
    // Returns an exact 0 for nearly equal rotations, which RotateTowards tests for.
    if (d > 1.0f - 1e-6f) return 0.0f;
    // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90.
    return 2.0f * std::acos(mathf::Clamp(d, -1.0f, 1.0f)) * mathf::kRad2Deg;
  }
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The minimum prevents overshoot, and a
    // negative limit leaves `from` unchanged because Slerp clamps t.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
  }

  // Orientation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up()) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0.0f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrLength() == 0.0f) {
      // Forward parallel to up: pick any right axis perpendicular to forward.
      r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Right(), f).Normalized();
    }
    // Recomputed because the given up need not be perpendicular to forward, and FromBasis needs
    // orthonormal axes.
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
  }

  static Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized();
    Vec3 b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return Identity();
    // For opposite directions the cross product vanishes and gives no axis, so any perpendicular
    // one serves; the second choice covers a vector lying along Right().
    if (d < -1.0f + 1e-6f) {
      Vec3 axis = Vec3::Cross(Vec3::Right(), a);
      if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
      return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Adding 1 to the dot and normalising halves the angle without trigonometry: for perpendicular
    // inputs the axis part and w are both 0.7071.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
  }

  // Builds the rotation whose columns are the given orthonormal axes.
  static Quat FromBasis(const Vec3& r, const Vec3& u, const Vec3& f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The branches pick a component that is not near zero to divide by; s is four times that
    // component. The identity has trace 3, so s = 4 and w = 1.
    if (trace > 0.0f) {
      float s = std::sqrt(trace + 1.0f) * 2.0f;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
  }

 private:
  static float Wrap360(float deg) {
    // Brings the negative results of asin and atan2 into range: -90 becomes 270.
    float r = mathf::Repeat(deg, 360.0f);
    // Values a hair below 360 print and compare as 0.
    return r > 359.9999f ? 0.0f : r;
  }
};

}  // namespace sky
