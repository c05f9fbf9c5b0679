#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace sky {

// Where the time of the engine's frames goes, phase by phase, in the manner of a physics
// engine's step profile. The engine times each phase of every frame with a steady clock; the
// figures are kept as the last frame's, the mean since the last reset and the largest one.
// Timing a phase costs two clock reads; nothing here allocates.
class FrameProfile {
 public:
  enum Phase : uint8_t {
    kStart,       // 1. starts of the components that are due
    kPhysics,     // 2. physics steps: step hooks, world steps, trigger and contact notifications
    kInput,       // 3. queued input applied, pointers routed to the UI
    kFrameHooks,  // 4. frame hooks
    kRoutines,    // 5. timed routines and delayed calls
    kLateHooks,   // 6. late frame hooks
    kRender,      // 7. the renderer
    kDestroy,     // 8. deferred destroys
    kSceneLoad,   // a scene load requested during the frame
    kPhaseCount
  };
  using Clock = std::chrono::steady_clock;

  struct Figures {
    double lastMicros = 0.0;
    double totalMicros = 0.0;
    double maxMicros = 0.0;
  };

  static const char* Name(Phase phase);

  void Add(Phase phase, Clock::duration elapsed);
  void EndFrame(int physicsSteps);
  void Reset();

  const Figures& Of(Phase phase) const { return phases_[phase]; }
  double MeanMicros(Phase phase) const { return frames_ ? phases_[phase].totalMicros / static_cast<double>(frames_) : 0.0; }
  // The whole frame: the sum of the phases.
  double MeanFrameMicros() const;
  double LastFrameMicros() const { return lastFrame_; }
  double MaxFrameMicros() const { return maxFrame_; }
  // Mean time of one physics step (its part of the frame over the steps made).
  double MeanStepMicros() const {
    return physicsSteps_ ? phases_[kPhysics].totalMicros / static_cast<double>(physicsSteps_) : 0.0;
  }
  uint64_t frames() const { return frames_; }
  uint64_t physicsSteps() const { return physicsSteps_; }

 private:
  std::array<Figures, kPhaseCount> phases_{};
  double currentFrame_ = 0.0;
  double lastFrame_ = 0.0;
  double maxFrame_ = 0.0;
  uint64_t frames_ = 0;
  uint64_t physicsSteps_ = 0;
};

}  // namespace sky
