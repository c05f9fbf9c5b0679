#pragma once

namespace sky {

// A cheap tanh-like saturation: a rational curve, exact at 0, reaching ±1 at ±3 and flat beyond.
inline float SoftClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace sky
