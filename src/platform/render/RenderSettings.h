#pragma once

#include "platform/math/Color.h"

namespace sky {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene's look: fog, sky material and ambient light. Process-wide; scene builders set
// them when they build a scene (Reset gives the defaults).
class RenderSettings {
 public:
  static inline bool fog = true;
  static inline FogMode fogMode = FogMode::Linear;
  static inline Color fogColor{0.05f, 0.02f, 0.12f, 1.0f};
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 60.0f;
  static inline float fogEndDistance = 400.0f;
  // The sky; null draws the cameras' background colour.
  static inline Material* skybox = nullptr;
  static inline Color ambientLight{0.18f, 0.16f, 0.26f, 1.0f};

  static void Reset() {
    fog = true;
    fogMode = FogMode::Linear;
    fogColor = {0.05f, 0.02f, 0.12f, 1.0f};
    fogDensity = 0.01f;
    fogStartDistance = 60.0f;
    fogEndDistance = 400.0f;
    skybox = nullptr;
    ambientLight = {0.18f, 0.16f, 0.26f, 1.0f};
  }
};

}  // namespace sky
