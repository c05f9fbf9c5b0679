#pragma once

// Measurements on synthesised audio for the clip tests: levels, where the energy lies in time and
// in frequency, onset periodicity and the seam of a loop.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky::test {

// The clip folded to mono.
inline std::vector<float> Mono(const AudioClip& clip) {
  std::vector<float> mono(static_cast<size_t>(clip.Frames()));
  for (std::int64_t f = 0; f < clip.Frames(); ++f) {
    float sum = 0.0f;
    for (int c = 0; c < clip.Channels(); ++c) sum += clip.At(f, c);
    mono[static_cast<size_t>(f)] = sum / static_cast<float>(clip.Channels());
  }
  return mono;
}

inline float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

inline double Energy(const std::vector<float>& s, size_t from, size_t to) {
  double e = 0.0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) e += static_cast<double>(s[i]) * s[i];
  return e;
}

inline float Rms(const std::vector<float>& s) {
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(Energy(s, 0, s.size()) / static_cast<double>(s.size())));
}

inline bool AllFinite(const AudioClip& clip) {
  return std::all_of(clip.Samples().begin(), clip.Samples().end(), [](float v) { return std::isfinite(v); });
}

// Second-order low-pass (Butterworth biquad) at cutoff, to see how much energy is low.
inline std::vector<float> LowPass(const std::vector<float>& s, float cutoff, float rate) {
  const double w = 2.0 * M_PI * cutoff / rate;
  const double alpha = std::sin(w) / (2.0 * 0.7071);
  const double a0 = 1.0 + alpha;
  const double b0 = (1.0 - std::cos(w)) / 2.0 / a0, b1 = (1.0 - std::cos(w)) / a0, b2 = b0;
  const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
  std::vector<float> out(s.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double y = b0 * s[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = s[i];
    y2 = y1;
    y1 = y;
    out[i] = static_cast<float>(y);
  }
  return out;
}

// Onset strength: the rise of energy from one 5 ms hop to the next (half-wave rectified).
inline std::vector<double> OnsetEnvelope(const std::vector<float>& s, int rate, double hopSeconds) {
  const size_t hop = static_cast<size_t>(hopSeconds * rate);
  std::vector<double> onset;
  double previous = 0.0;
  for (size_t start = 0; start + hop <= s.size(); start += hop) {
    const double e = std::log(1e-9 + Energy(s, start, start + hop));
    onset.push_back(std::max(0.0, e - previous));
    previous = e;
  }
  return onset;
}

// Normalised autocorrelation of a sequence (mean removed) at a lag.
inline double Autocorrelation(const std::vector<double>& x, size_t lag) {
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  double num = 0.0, den = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    den += (x[i] - mean) * (x[i] - mean);
    if (i + lag < x.size()) num += (x[i] - mean) * (x[i + lag] - mean);
  }
  return den > 0.0 ? num / den : 0.0;
}

// The lag (in hops) with the strongest autocorrelation in [minLag, maxLag].
inline size_t StrongestLag(const std::vector<double>& x, size_t minLag, size_t maxLag) {
  size_t best = minLag;
  double bestValue = -1e9;
  for (size_t lag = minLag; lag <= maxLag; ++lag) {
    const double v = Autocorrelation(x, lag);
    if (v > bestValue) {
      bestValue = v;
      best = lag;
    }
  }
  return best;
}

// How the step from the last sample back to the first compares with the steps inside the clip:
// the wrap step divided by the 99.9th percentile of the inner steps (well below 1 for a clean loop,
// and far above it for a clip that jumps at its seam).
inline double SeamRatio(const AudioClip& clip) {
  double worst = 0.0;
  for (int c = 0; c < clip.Channels(); ++c) {
    std::vector<float> steps;
    steps.reserve(static_cast<size_t>(clip.Frames()));
    for (std::int64_t f = 1; f < clip.Frames(); ++f) steps.push_back(std::fabs(clip.At(f, c) - clip.At(f - 1, c)));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
    const double typical = std::max(1e-6f, steps[steps.size() * 999 / 1000]);
    const double wrap = std::fabs(clip.At(0, c) - clip.At(clip.Frames() - 1, c));
    worst = std::max(worst, wrap / typical);
  }
  return worst;
}

}  // namespace sky::test
