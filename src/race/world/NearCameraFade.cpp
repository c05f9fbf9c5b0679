/*
 * Each late frame turns the camera distance into a scale, written only when it differs from the
 * last one.
 */
#include "race/world/NearCameraFade.h"

#include <algorithm>

namespace sky {

float NearCameraFade::SizeAt(float distance) const {
  // With no range to blend over, the size switches at `fadeEnd` and the division below is avoided.
  if (fadeStart <= fadeEnd) return distance > fadeEnd ? 1.0f : 0.0f;
  float t = std::clamp((distance - fadeEnd) / (fadeStart - fadeEnd), 0.0f, 1.0f);
  // With the default limits, distance 4.5 gives t = 0.25 and a size of about 0.16.
  return t * t * (3.0f - 2.0f * t);
}

void NearCameraFade::OnLateFrame() {
  Node* camera = camera_.get();
  if (!camera) {
    GameObject* found = engine().FindWithTag("MainCamera");
    if (!found) return;
    camera_ = &found->transform();
    camera = camera_.get();
  }
  float size = SizeAt(Vec3::Distance(transform().position(), camera->position()));
  if (size == shown_) return;
  shown_ = size;
  transform().SetLocalScale(fullScale * size);
}

}  // namespace sky
