#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct QualityLevel {
  std::string name;
  float resolutionScale = 1.0f;  // 0.25..1 of the window's size for the 3D scene
  bool bloom = true;
  float bloomIntensity = 1.0f;
  float bloomThreshold = 0.7f;
  int msaa = 0;                  // 0, 2, 4 or 8 samples
  float particleScale = 1.0f;    // share of each burst's particles drawn
  // Light every pixel (diffuse and rim glow, trilinear textures) rather than every vertex.
  bool detailedShading = true;
};

// Graphics quality levels, read from assets/quality.json ({"default": i, "levels": [...]};
// a level: name, resolutionScale, bloom, bloomIntensity, bloomThreshold, msaa, particleScale,
// detailedShading)
// the first time they are needed; a missing or broken file gives built-in Low/Medium/High.
//
// SetQualityLevel with applyExpensiveChanges = false keeps the current anti-aliasing
// (changing it rebuilds render targets); everything else follows the new level at once.
// An index outside the levels is logged and ignored.
class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static const std::vector<QualityLevel>& levels();
  static std::vector<std::string> names();
  static const QualityLevel& current();
  // Anti-aliasing samples in effect (set by the last level applied with expensive changes).
  static int activeMsaa();

  // Replaces the levels from JSON text; false (levels unchanged) when the text is not valid.
  static bool LoadFromJson(std::string_view text, std::string* error = nullptr);
  // Reads assets/quality.json again (or the built-in levels) and selects its default.
  static void Reload();

 private:
  static void EnsureLoaded();
};

}  // namespace sky
