#pragma once

#include <cstdint>

namespace sky {

// Frame and physics-step time. Scaled values stop while timeScale is 0.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;

  double time = 0.0;          // scaled game time since the engine started
  float deltaTime = 0.0f;     // scaled duration of this frame; kFixedDeltaTime inside a physics step
  float fixedDeltaTime = kFixedDeltaTime;
  double fixedTime = 0.0;     // scaled time of the physics steps done
  float timeScale = 1.0f;
  double unscaledTime = 0.0;
  float unscaledDeltaTime = 0.0f;
  uint64_t frameCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace sky
