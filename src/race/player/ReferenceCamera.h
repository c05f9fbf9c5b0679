#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// The chase camera: eases toward a point fixed in the frame of the car's camera pivot
// and toward the pivot's orientation, once per physics step.
class ReferenceCamera : public Component {
 public:
  struct CameraRig {
    Vec3 cameraOffset;  // x along the pivot's right, y along its up, z along its forward
    float Damping = 0.0f;
  };

  static inline Ref<ReferenceCamera> _camera;

  NodeRef pivot;
  CameraRig defaultCamera;
  ObjectRef player;

  void OnCreated() override;
  void OnStarted() override;
  void OnPhysicsStep() override;
};

}  // namespace sky
