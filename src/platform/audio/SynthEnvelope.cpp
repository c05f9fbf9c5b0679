/*
 * Works out the envelope's per-sample rates once, at the note's start, so that Next() only has to
 * add or multiply.
 */
#include "platform/audio/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Per-sample factor that leaves e^-4 (about 2%) of the distance after `seconds`.
float FallCoefficient(float seconds, float sampleRate) {
  const float samples = std::max(1.0f, seconds * sampleRate);
  return std::exp(-4.0f / samples);
}

}  // namespace

void SynthEnvelope::Start(const Adsr& adsr, float sampleRate) {
  stage_ = Stage::Attack;
  level_ = 0.0f;
  // The floor of one sample makes a zero attack reach full level on the first Next() instead of
  // dividing by zero.
  attackStep_ = 1.0f / std::max(1.0f, adsr.attack * sampleRate);
  decayCoef_ = FallCoefficient(adsr.decay, sampleRate);
  sustain_ = std::clamp(adsr.sustain, 0.0f, 1.0f);
  releaseCoef_ = FallCoefficient(adsr.release, sampleRate);
}

void SynthEnvelope::Release() {
  if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

}  // namespace sky
