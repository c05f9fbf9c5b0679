#pragma once

#include <cmath>

namespace sky {

// Band-limited oscillator: saw and pulse with PolyBLEP corrections at their steps (no harsh
// aliasing on high notes), plus sine and triangle. The phase is kept in double so that a tone of a
// whole number of cycles comes back to exactly where it started at the end of a loop.
class SynthOscillator {
 public:
  void SetFrequency(double hz, double sampleRate) { increment_ = std::fmin(hz / sampleRate, 0.5); }
  void SetPhase(double phase) { phase_ = phase - std::floor(phase); }
  double Phase() const { return phase_; }

  float Saw() {
    const float t = static_cast<float>(phase_);
    const float value = 2.0f * t - 1.0f - PolyBlep(t, Increment());
    Step();
    return value;
  }

  // Pulse with duty cycle `width` (0.5 is a square).
  float Pulse(float width = 0.5f) {
    const float t = static_cast<float>(phase_);
    const float dt = Increment();
    float value = t < width ? 1.0f : -1.0f;
    value += PolyBlep(t, dt);
    float shifted = t + 1.0f - width;
    if (shifted >= 1.0f) shifted -= 1.0f;
    value -= PolyBlep(shifted, dt);
    Step();
    return value;
  }

  float Sine() {
    const float value = static_cast<float>(std::sin(phase_ * 6.283185307179586));
    Step();
    return value;
  }

  float Triangle() {
    const float t = static_cast<float>(phase_);
    Step();
    return 4.0f * std::fabs(t - 0.5f) - 1.0f;
  }

 private:
  float Increment() const { return static_cast<float>(increment_); }
  void Step() {
    phase_ += increment_;
    if (phase_ >= 1.0) phase_ -= 1.0;  // the increment stays below one cycle a sample
  }
  // The residual that turns a naive step into a band-limited one, for phase t and step dt.
  static float PolyBlep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
      t = (t - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  double phase_ = 0.0;
  double increment_ = 0.0;
};

}  // namespace sky
