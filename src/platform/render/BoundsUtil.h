#pragma once

#include <algorithm>

#include "platform/math/Bounds.h"
#include "platform/render/Mat4.h"

namespace sky {

// The axis-aligned world box around a local box moved by `m`.
inline Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  Vec3 c = m.MultiplyPoint(local.center);
  Vec3 e;
  for (int row = 0; row < 3; ++row) {
    float v = std::fabs(m.at(row, 0)) * local.extents.x + std::fabs(m.at(row, 1)) * local.extents.y +
              std::fabs(m.at(row, 2)) * local.extents.z;
    (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
  }
  return {c, e};
}

}  // namespace sky
