#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <algorithm>
#include <cassert>
#include <utility>

namespace sky {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
  assert((channels_ == 1 || channels_ == 2) && "a clip is mono or stereo");
  assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
  assert(samples_.size() % static_cast<size_t>(channels_) == 0 && "interleaved frames are whole");
}

std::int64_t AudioClip::Frames() const {
  return static_cast<std::int64_t>(samples_.size()) / channels_;
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(Frames()) / sampleRate_);
}

float AudioClip::At(std::int64_t frame, int channel) const {
  const int c = std::clamp(channel, 0, channels_ - 1);
  return samples_[static_cast<size_t>(frame * channels_ + c)];
}

}  // namespace sky
