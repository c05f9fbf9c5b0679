/*
 * Holds a clip's PCM, either given at construction or rendered from a recipe on first read. A lazy
 * clip's frame count is fixed up front, so its length never needs a render. Samples() renders
 * under a mutex and publishes through an atomic flag; DropSamples() empties the vector and lowers
 * the flag, so the next read renders again.
 */
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/log/Log.h"

namespace sky {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
  assert((channels_ == 1 || channels_ == 2) && "a clip is mono or stereo");
  assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
  assert(samples_.size() % static_cast<size_t>(channels_) == 0 && "interleaved frames are whole");
  // Six stereo values make 3 frames.
  frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames, Recipe recipe)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames),
      lazy_(std::make_unique<Lazy>()) {
  assert((channels_ == 1 || channels_ == 2) && "a clip is mono or stereo");
  assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
  lazy_->recipe = std::move(recipe);
}

const std::vector<float>& AudioClip::Samples() const {
  // Skips the lock once rendered: this acquire load pairs with the release store below, so a
  // reader that sees true also sees the finished samples_.
  if (!lazy_ || lazy_->rendered.load(std::memory_order_acquire)) return samples_;
  std::lock_guard<std::mutex> lock(lazy_->mutex);
  // Checked again because another reader may have rendered while this one waited for the mutex.
  if (lazy_->rendered.load(std::memory_order_relaxed)) return samples_;
  std::vector<float> made = lazy_->recipe();
  const size_t expected = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
  if (made.size() != expected) {
    // The recipe and the announced length must agree, or a source's timing would not match
    // what is heard; pad or cut to the announced length and say so.
    Log::Format("audio: clip \"%s\" rendered %zu samples, %zu announced", name_.c_str(), made.size(), expected);
    made.resize(expected, 0.0f);
  }
  samples_ = std::move(made);
  ++lazy_->renders;
  lazy_->rendered.store(true, std::memory_order_release);
  return samples_;
}

void AudioClip::DropSamples() const {
  if (!lazy_ || !lazy_->rendered.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(lazy_->mutex);
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<float>().swap(samples_);
  lazy_->rendered.store(false, std::memory_order_release);
}

std::vector<float> AudioClip::TakeSamples() {
  if (lazy_) return {};
  return std::move(samples_);
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(Frames()) / sampleRate_);
}

float AudioClip::At(std::int64_t frame, int channel) const {
  const int c = std::clamp(channel, 0, channels_ - 1);
  // Frame 3, channel 1 of a stereo clip is value 3 * 2 + 1 = 7. Only the channel is clamped, so
  // the caller keeps the frame within the clip.
  return Samples()[static_cast<size_t>(frame * channels_ + c)];
}

}  // namespace sky
