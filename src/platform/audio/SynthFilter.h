#pragma once

#include <algorithm>
#include <cmath>

namespace sky {

// State-variable filter (trapezoidal, zero-delay feedback): stable while its cutoff moves every
// sample, with resonance 0..1 (near 1 it rings). One call gives low, band and high pass at once.
class SynthFilter {
 public:
  struct Out {
    float low;
    float band;
    float high;
  };

  void Set(float cutoffHz, float resonance, float sampleRate) {
    const float nyquistSafe = 0.45f * sampleRate;
    const float fc = std::clamp(cutoffHz, 10.0f, nyquistSafe);
    g_ = std::tan(3.14159265f * fc / sampleRate);
    k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }

  Out Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return Out{v2, v1, x - k_ * v1 - v2};
  }

  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }
  void Reset() { ic1_ = ic2_ = 0.0f; }

 private:
  float g_ = 0.0f, k_ = 2.0f, a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace sky
