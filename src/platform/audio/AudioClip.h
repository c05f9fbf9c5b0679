#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sky {

// A piece of sound: float PCM in -1..1, one or two interleaved channels.
// Clips are made once (synthesised or loaded) and then only read; sources refer to them by pointer,
// so whoever owns a clip keeps it alive while any source may play it (ClipLibrary owns its clips
// for the whole process).
//
// A clip may be made lazily: it is given its length and a recipe, and the samples are rendered
// the first time someone reads them (from any thread; one render however many readers). Its
// length is known at once, so sources can play and time it without the samples ever being made,
// as they are on the null audio backend. A lazy clip may let go of its samples once a device has
// its own copy (DropSamples); reading them again renders them again.
class AudioClip {
 public:
  using Recipe = std::function<std::vector<float>()>;

  AudioClip() = default;
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
  AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames, Recipe recipe);
  AudioClip(AudioClip&&) noexcept = default;
  AudioClip& operator=(AudioClip&&) noexcept = default;

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  // Interleaved samples: Frames() * Channels() values. Renders a lazy clip's samples if needed.
  const std::vector<float>& Samples() const;
  std::int64_t Frames() const { return frames_; }
  // Length in seconds at the clip's own rate (what a source at pitch 1 takes to play it).
  float Length() const;
  bool IsEmpty() const { return frames_ == 0; }
  bool IsLazy() const { return lazy_ != nullptr; }
  // The samples are in memory (always true of a clip made from samples).
  bool IsRendered() const { return !lazy_ || lazy_->rendered.load(std::memory_order_acquire); }
  // How many times a lazy clip's samples were made (0 for a clip made from samples).
  int RenderCount() const { return lazy_ ? lazy_->renders.load() : 0; }
  // Frees a lazy clip's samples (a clip made from samples keeps them). Main thread only, and
  // never while another thread may be reading the samples.
  void DropSamples() const;
  // Moves the samples out of a clip made from samples (it keeps its length); empty for a lazy clip.
  std::vector<float> TakeSamples();

  // Sample of one channel at a frame; channel is clamped, so a mono clip reads the same on both.
  float At(std::int64_t frame, int channel = 0) const;

 private:
  struct Lazy {
    Recipe recipe;
    std::mutex mutex;
    std::atomic<bool> rendered{false};
    std::atomic<int> renders{0};
  };

  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::int64_t frames_ = 0;
  mutable std::vector<float> samples_;
  std::unique_ptr<Lazy> lazy_;
};

}  // namespace sky
