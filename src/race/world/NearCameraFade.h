#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Shrinks its node away as it comes close to the race camera, so that a glowing ball or
// bullet passing the camera never fills the view as a large flat disc: full size beyond
// `fadeStart`, gone at `fadeEnd`, shrinking smoothly between.
class NearCameraFade : public Component {
 public:
  Vec3 fullScale{1.0f, 1.0f, 1.0f};  // the node's authored scale
  float fadeStart = 9.0f;            // world units from the camera
  float fadeEnd = 3.0f;

  void OnLateFrame() override;

  // The fraction of the full size shown at `distance` from the camera.
  float SizeAt(float distance) const;

 private:
  NodeRef camera_;
  float shown_ = -1.0f;
};

}  // namespace sky
