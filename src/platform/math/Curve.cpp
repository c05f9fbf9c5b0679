/*
 * Inserts keys in time order and interpolates between neighbours found by binary search, which
 * needs ascending times.
 */
#include "platform/math/Curve.h"

#include <algorithm>

namespace sky {

void Curve::AddKey(float time, float value) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
  keys_.insert(it, {time, value});
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a key on both sides, so it - 1 is valid. Keys (0, 0) and (2, 10) give
  // 2.5 at 0.5.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float span = b.time - a.time;
  float t = span > 0.0f ? (time - a.time) / span : 0.0f;
  return a.value + (b.value - a.value) * t;
}

}  // namespace sky
