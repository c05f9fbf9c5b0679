#pragma once

#include <cstdint>

namespace sky {

// The engine's one seedable random source (xoshiro128**).
// Int ranges exclude the top; float ranges include both ends.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();  // 0..1 inclusive
  uint32_t NextU32();

 private:
  uint32_t s_[4];
};

}  // namespace sky
