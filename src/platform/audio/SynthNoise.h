#pragma once

#include <cstdint>

namespace sky {

// Seeded white noise and uniform numbers (xorshift32): the same seed gives the same sound.
class SynthNoise {
 public:
  explicit SynthNoise(std::uint32_t seed = 0x9E3779B9u) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

  std::uint32_t NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Uniform() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
  // White noise in [-1, 1).
  float White() { return Uniform() * 2.0f - 1.0f; }
  // Uniform integer in [0, count).
  int Below(int count) { return count <= 0 ? 0 : static_cast<int>(NextBits() % static_cast<std::uint32_t>(count)); }

 private:
  std::uint32_t state_;
};

}  // namespace sky
