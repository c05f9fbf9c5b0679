#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

// A piece of sound in memory: float PCM in -1..1, one or two interleaved channels.
// Clips are made once (synthesised or loaded) and then only read; sources refer to them by pointer,
// so whoever owns a clip keeps it alive while any source may play it (ClipLibrary owns its clips
// for the whole process).
class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  // Interleaved samples: Frames() * Channels() values.
  const std::vector<float>& Samples() const { return samples_; }
  std::int64_t Frames() const;
  // Length in seconds at the clip's own rate (what a source at pitch 1 takes to play it).
  float Length() const;
  bool IsEmpty() const { return samples_.empty(); }

  // Sample of one channel at a frame; channel is clamped, so a mono clip reads the same on both.
  float At(std::int64_t frame, int channel = 0) const;

 private:
  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::vector<float> samples_;
};

}  // namespace sky
