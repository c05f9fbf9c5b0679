#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class Camera;

// Carries the post-processing choice into another scene's camera when it starts.
class GraphicSettings : public Component {
 public:
  Camera* _cam = nullptr;

  void OnStarted() override;
};

}  // namespace sky
