#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"

namespace sky {

class Material;

// Picks a random sky when it starts and lets the fog colour drift: over `journeyLength`
// seconds (divided by `speed`) the fog blends from one random colour of `_colors` to another,
// holds it, and after four blend lengths picks a new pair and blends again.
class DynamicSkybox : public Component {
 public:
  std::vector<Material*> _skybox;
  std::vector<Color> _colors;
  int indexC = 0;  // the colour blended from
  int indexB = 0;  // the colour blended to
  float speed = 1.0f;
  float startTime = 0.0f;
  float journeyLength = 15.0f;

  void OnStarted() override;
  void OnFrame() override;

 private:
  void PickColors();
};

}  // namespace sky
