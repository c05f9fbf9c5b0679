#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

// A stereo (interleaved) mixing buffer that is one loop long: whatever is written past the end
// wraps to the start, so note tails and echoes at the end of a looping track sound over its start,
// and the loop has no seam.
class SynthBuffer {
 public:
  explicit SynthBuffer(std::int64_t frames) : frames_(frames), data_(static_cast<size_t>(frames * 2), 0.0f) {}

  std::int64_t Frames() const { return frames_; }
  std::vector<float>& Data() { return data_; }
  const std::vector<float>& Data() const { return data_; }

  void Add(std::int64_t frame, float left, float right) {
    std::int64_t f = frame;
    if (f >= frames_ || f < 0) {  // rare: only tails past the end wrap
      f %= frames_;
      if (f < 0) f += frames_;
    }
    data_[static_cast<size_t>(f * 2)] += left;
    data_[static_cast<size_t>(f * 2 + 1)] += right;
  }
  float Left(std::int64_t frame) const { return data_[static_cast<size_t>(frame * 2)]; }
  float Right(std::int64_t frame) const { return data_[static_cast<size_t>(frame * 2 + 1)]; }

  // Runs a stereo effect (a callable (float& left, float& right)) over the loop. It first runs
  // over the last `warmupFrames` of the loop only to fill the effect's memory, then over the whole
  // loop writing, so the echo of the end reaches the start. A warm-up as long as the effect's
  // decay (or the whole loop) leaves no audible seam.
  template <typename Effect>
  void ProcessLooped(Effect&& effect, std::int64_t warmupFrames) {
    const std::int64_t from = warmupFrames >= frames_ ? 0 : frames_ - warmupFrames;
    for (std::int64_t f = from; f < frames_; ++f) {
      float l = data_[static_cast<size_t>(f * 2)];
      float r = data_[static_cast<size_t>(f * 2 + 1)];
      effect(l, r);
    }
    for (std::int64_t f = 0; f < frames_; ++f) {
      effect(data_[static_cast<size_t>(f * 2)], data_[static_cast<size_t>(f * 2 + 1)]);
    }
  }

 private:
  std::int64_t frames_;
  std::vector<float> data_;
};

}  // namespace sky
