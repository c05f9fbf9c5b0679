/*
 * Renders five drum sounds once, in the constructor, as sample buffers at the given rate. Each
 * noise-based drum gets its own offset from the seed, so they do not share one noise sequence, and
 * the same seed gives the same kit. The kick uses no noise. Each renderer stands alone, with its
 * own filters and envelopes.
 */
#include "platform/audio/SynthDrums.h"

#include <cstddef>
#include <cmath>

#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthNoise.h"

namespace sky {

namespace {

constexpr float kTwoPi = 6.28318531f;

std::vector<float> Silence(float sampleRate, float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * sampleRate), 0.0f);
}

}  // namespace

SynthDrums::SynthDrums(float sampleRate, std::uint32_t seed)
    : kick_(MakeKick(sampleRate, 1.0f)),
      snare_(MakeSnare(sampleRate, seed + 1)),
      closedHat_(MakeHat(sampleRate, seed + 2, 0.035f, 0.09f)),
      openHat_(MakeHat(sampleRate, seed + 3, 0.22f, 0.4f)),
      crash_(MakeCrash(sampleRate, seed + 4)) {}

// A sine whose pitch falls from ~150 Hz to ~45 Hz in a few tens of milliseconds, a click on top,
// and a little drive for weight.
std::vector<float> SynthDrums::MakeKick(float sampleRate, float punch) {
  std::vector<float> out = Silence(sampleRate, 0.42f);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float freq = 45.0f + 110.0f * std::exp(-t / 0.028f);
    // Summed in cycles, since the pitch changes at every sample: 155 Hz at the start, about 85 Hz
    // after 28 ms.
    phase += freq / sampleRate;
    const float body = std::sin(kTwoPi * static_cast<float>(phase)) * std::exp(-t / 0.16f);
    const float click = std::exp(-t / 0.0025f) * std::fmin(1.0f, t / 0.0004f) * 0.5f * punch;  // no step at 0
    // The 0.42 must match the length given to Silence; the level is 0.5 at 0.41 s and approaches 0
    // at the end.
    const float fadeOut = std::fmin(1.0f, (0.42f - t) / 0.02f);
    out[i] = std::tanh(1.6f * (body + click)) * fadeOut;
  }
  return out;
}

// Three quick band-passed noise bursts (the clap) into a decaying tail, over a short 190 Hz tone.
std::vector<float> SynthDrums::MakeSnare(float sampleRate, std::uint32_t seed) {
  std::vector<float> out = Silence(sampleRate, 0.38f);
  SynthNoise noise(seed);
  SynthFilter band;
  band.Set(1800.0f, 0.35f, sampleRate);
  SynthFilter high;
  high.Set(600.0f, 0.0f, sampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    float clap = 0.0f;
    for (int burst = 0; burst < 3; ++burst) {
      const float tb = t - 0.011f * static_cast<float>(burst);
      // Bursts start at 0, 11 and 22 ms. Those still to come are skipped, as a negative time would
      // push the exponential above 1. Taking the maximum lets each burst restart at 1 without
      // adding up.
      if (tb >= 0.0f) clap = std::fmax(clap, std::exp(-tb / 0.006f));
    }
    const float tail = std::exp(-t / 0.11f);
    const float n = noise.White();
    // Both filters shape the same noise sample, so the band and the high part belong to one sound.
    const float noisePart = band.Band(n) * 1.6f + high.High(n) * 0.5f;
    const float tone = std::sin(kTwoPi * 190.0f * t) * std::exp(-t / 0.05f) * 0.6f;
    // The tail fills the gaps between bursts: just before 11 ms the clap is down to 0.16, but the
    // tail holds about 0.72. It takes over for good near 25 ms.
    out[i] = std::tanh(noisePart * std::fmax(clap, tail * 0.8f) + tone);
  }
  return out;
}

std::vector<float> SynthDrums::MakeHat(float sampleRate, std::uint32_t seed, float decaySeconds, float length) {
  std::vector<float> out = Silence(sampleRate, length);
  SynthNoise noise(seed);
  SynthFilter high;
  // Keeps the cutoff below half the sample rate: 7500 Hz at 44100, but 6400 Hz at 16000.
  high.Set(std::fmin(7500.0f, 0.4f * sampleRate), 0.2f, sampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Needed because the decay alone is unfinished at the end: the open hat would still be at
    // about 0.16 after 0.4 s.
    const float fadeOut = std::fmin(1.0f, (length - t) / 0.01f);
    out[i] = high.High(noise.White()) * std::exp(-t / decaySeconds) * fadeOut;
  }
  return out;
}

std::vector<float> SynthDrums::MakeCrash(float sampleRate, std::uint32_t seed) {
  std::vector<float> out = Silence(sampleRate, 2.2f);
  SynthNoise noise(seed);
  SynthFilter high;
  high.Set(std::fmin(4500.0f, 0.4f * sampleRate), 0.1f, sampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Here the decay has fallen to about 0.004 by 2.2 s, so the 50 ms fade only removes the
    // remainder. Its 2.2 must follow the buffer length.
    const float fadeOut = std::fmin(1.0f, (2.2f - t) / 0.05f);
    out[i] = high.High(noise.White()) * std::exp(-t / 0.4f) * fadeOut * 0.8f;
  }
  return out;
}

}  // namespace sky
