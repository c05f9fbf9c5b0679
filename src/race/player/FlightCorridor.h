#pragma once

#include "platform/engine/Engine.h"
#include "platform/physics/RigidBody.h"

namespace sky {

// Keeps a flying body inside the box of air where the road is played. Added after the
// component that steers the body, it runs after it in every physics step: the steering rules
// stay as they are inside the box, and at a wall the part of the velocity that would carry the
// body through it is taken away (a body found beyond a wall is put back on it first). Holding a
// turn for ever therefore slides the body along the wall instead of off into the void.
//
// x and y are world limits. z is unbounded unless `_follow` is set: then the z limits are
// relative to the followed body, and a wall meets the body at that body's own forward speed,
// so a body resting against the back wall is carried along and one at the front wall is held.
class FlightCorridor : public Component {
 public:
  RigidBody* _rb = nullptr;        // the body kept inside (its own object's, when not set)
  Vec3 _min{-1e30f, -1e30f, -1e30f};
  Vec3 _max{1e30f, 1e30f, 1e30f};
  Ref<RigidBody> _follow;          // reference of the z limits; none (or destroyed): z is free

  void OnStarted() override;
  void OnPhysicsStep() override;

  // True when the point lies inside the box (z relative to `followZ` when the box follows).
  bool Contains(const Vec3& point, float followZ = 0.0f) const;

 private:
  // One axis: the position put back within [lo, hi] and the velocity limited so that this
  // step ends within them too; `wallSpeed` is how fast both walls move along the axis.
  static void Keep(float& position, float& velocity, float lo, float hi, float wallSpeed, float dt, bool& moved);
};

}  // namespace sky
