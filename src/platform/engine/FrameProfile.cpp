/*
 * Collects phase times into a running frame sum, which EndFrame turns into the last and largest
 * frame figures. A frame's Add calls must come before its EndFrame, because that call zeroes the
 * sum.
 */
#include "platform/engine/FrameProfile.h"

#include <algorithm>

namespace sky {

const char* FrameProfile::Name(Phase phase) {
  static constexpr std::array<const char*, kPhaseCount> kNames = {
      "start", "physics", "input", "frameHooks", "routines", "lateHooks", "render", "destroy", "sceneLoad"};
  return phase < kPhaseCount ? kNames[phase] : "";
}

void FrameProfile::Add(Phase phase, Clock::duration elapsed) {
  double micros = std::chrono::duration<double, std::micro>(elapsed).count();
  Figures& f = phases_[phase];
  // A second Add for the same phase in one frame replaces this figure, while the total and the
  // frame sum take both.
  f.lastMicros = micros;
  f.totalMicros += micros;
  f.maxMicros = std::max(f.maxMicros, micros);
  currentFrame_ += micros;
}

void FrameProfile::EndFrame(int physicsSteps) {
  ++frames_;
  physicsSteps_ += static_cast<uint64_t>(physicsSteps);
  lastFrame_ = currentFrame_;
  maxFrame_ = std::max(maxFrame_, currentFrame_);
  currentFrame_ = 0.0;
}

void FrameProfile::Reset() { *this = FrameProfile{}; }

double FrameProfile::MeanFrameMicros() const {
  double total = 0.0;
  for (const Figures& f : phases_) total += f.totalMicros;
  return frames_ ? total / static_cast<double>(frames_) : 0.0;
}

}  // namespace sky
