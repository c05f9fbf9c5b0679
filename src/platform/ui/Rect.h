#pragma once

#include "platform/math/Vec2.h"

namespace sky {

// An axis-aligned rectangle: lower-left corner (x, y) and size. UI rectangles use y up,
// origin at the bottom-left, in canvas units or screen pixels depending on the caller.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Lower edges inclusive, upper edges exclusive, so neighbouring rectangles never share a point.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  constexpr Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace sky
