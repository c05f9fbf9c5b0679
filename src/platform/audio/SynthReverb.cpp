/*
 * Feeds one mono mix of the input to two separate banks of delay lines and adds each bank's output
 * to its side. A bank sums its combs in parallel, then passes the sum through its all-passes in
 * turn. The delay lines are ring buffers sized in the constructor, and a call moves them on by one
 * frame, so calls must follow the order of the samples.
 */
#include "platform/audio/SynthReverb.h"

#include <cstddef>
#include <algorithm>

namespace sky {

namespace {

// Tunings at 44.1 kHz (mutually prime, so the echoes do not pile up on one period).
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllPassLengths = {556, 341};

size_t Scaled(int length, float sampleRate) {
  // At 48 kHz a length of 1116 becomes 1214. At least one sample is kept, as Process reads
  // buffer[position] without a check.
  return static_cast<size_t>(std::max(1.0f, static_cast<float>(length) * sampleRate / 44100.0f));
}

}  // namespace

float SynthReverb::Comb::Process(float input, float feedback, float damp) {
  const float output = buffer[position];
  // A one-pole low-pass inside the loop: the higher damp is, the faster the treble of the echoes
  // dies.
  store = output * (1.0f - damp) + store * damp;
  buffer[position] = input + store * feedback;
  position = position + 1 == buffer.size() ? 0 : position + 1;
  return output;
}

float SynthReverb::AllPass::Process(float input) {
  const float delayed = buffer[position];
  buffer[position] = input + delayed * 0.5f;
  position = position + 1 == buffer.size() ? 0 : position + 1;
  return delayed - input;
}

float SynthReverb::Channel::Process(float input, float feedback, float damp) {
  float sum = 0.0f;
  for (Comb& comb : combs) sum += comb.Process(input, feedback, damp);
  for (AllPass& pass : allPasses) sum = pass.Process(sum);
  return sum;
}

SynthReverb::Channel SynthReverb::MakeChannel(float sampleRate, int spread) {
  Channel channel;
  for (size_t i = 0; i < channel.combs.size(); ++i) {
    channel.combs[i].buffer.assign(Scaled(kCombLengths[i] + spread, sampleRate), 0.0f);
  }
  for (size_t i = 0; i < channel.allPasses.size(); ++i) {
    channel.allPasses[i].buffer.assign(Scaled(kAllPassLengths[i] + spread, sampleRate), 0.0f);
  }
  return channel;
}

// roomSize 0..1 maps to a feedback of 0.7..0.98, below 1 so that the echoes fade.
SynthReverb::SynthReverb(float sampleRate, float roomSize, float damping, float wet)
    : left_(MakeChannel(sampleRate, 0)),
      right_(MakeChannel(sampleRate, 23)),
      feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      damp_(std::clamp(damping, 0.0f, 1.0f) * 0.4f),
      wet_(wet) {}

void SynthReverb::operator()(float& left, float& right) {
  const float input = (left + right) * 0.015f;  // the combs sum loudly; this keeps unity-ish level
  left += left_.Process(input, feedback_, damp_) * wet_;
  right += right_.Process(input, feedback_, damp_) * wet_;
}

}  // namespace sky
