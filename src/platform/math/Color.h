/*
 * A plain float colour whose arithmetic treats alpha like the other channels and never clamps, so
 * sums and differences may leave 0..1. Lerp is built on those operators and limits just t.
 */
#pragma once

#include "platform/math/Mathf.h"

namespace sky {

// Linear RGBA colour, components normally in 0..1 (emission may go above 1 for glow).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // A default colour is therefore opaque black, unlike Clear().
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  // Not pure (1, 1, 0), so it differs from Red() + Green().
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Alpha is scaled as well: White() * 0.5f is half transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Compares exactly; use Near for computed colours.
  constexpr bool operator==(const Color&) const = default;

  // Blend from a to b by t clamped to 0..1.
  static Color Lerp(const Color& a, const Color& b, float t) {
    float k = mathf::Clamp01(t);
    // For r from 0.2 to 0.6, t = 0.5 gives 0.4.
    return a + (b - a) * k;
  }
  // Component-wise closeness within 1e-4 (colours built through arithmetic).
  static bool Near(const Color& a, const Color& b, float eps = 1e-4f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps &&
           std::fabs(a.a - b.a) <= eps;
  }
};

}  // namespace sky
