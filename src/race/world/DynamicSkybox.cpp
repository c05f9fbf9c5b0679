#include "race/world/DynamicSkybox.h"

#include "platform/render/RenderSettings.h"

namespace sky {

namespace {
// A cycle lasts this many blend lengths: one blending, three holding the second colour.
constexpr float kCycleLengths = 4.0f;
}  // namespace

void DynamicSkybox::OnStarted() {
  PickColors();
  if (!_skybox.empty()) {
    RenderSettings::skybox = _skybox[static_cast<size_t>(engine().random().Range(0, static_cast<int>(_skybox.size())))];
  }
  if (!_colors.empty()) RenderSettings::fogColor = _colors[static_cast<size_t>(indexC)];
  startTime = static_cast<float>(time().time);
}

void DynamicSkybox::OnFrame() {
  const float now = static_cast<float>(time().time);
  // A non-positive length would divide by zero; such a sky shows the second colour at once
  // and never starts a new cycle.
  float a = journeyLength > 0.0f ? (now - startTime) * speed / journeyLength : 1.0f;
  if (a >= kCycleLengths) {
    startTime = now;
    PickColors();
    a = 0.0f;
  }
  if (_colors.empty()) return;  // nothing to blend: the fog keeps its colour
  RenderSettings::fogColor =
      Color::Lerp(_colors[static_cast<size_t>(indexC)], _colors[static_cast<size_t>(indexB)], a);
}

void DynamicSkybox::PickColors() {
  if (_colors.empty()) return;
  const int n = static_cast<int>(_colors.size());
  indexC = engine().random().Range(0, n);
  indexB = engine().random().Range(0, n);
}

}  // namespace sky
