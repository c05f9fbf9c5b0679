#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class RigidBody;

// A lift experiment: while the "Vertical" axis is pushed up, a force lifts the body at
// the position of `_obj`; the body is kinematic while the axis rests.
class Test : public Component {
 public:
  float button = 0.0f;
  NodeRef _obj;
  Vec3 offset;
  Vec3 pos;
  RigidBody* _rb = nullptr;

  void OnStarted() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace sky
