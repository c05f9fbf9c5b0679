#pragma once

#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace sky::bench {

// A plain Bullet world built from another world's colliders: the same shapes, kinds, trigger
// flags, collision groups and owner filtering, with nothing of the engine around it. It is the
// yardstick of what a physics step of that world costs in Bullet itself.
class BareBulletWorld {
 public:
  explicit BareBulletWorld(const std::vector<PhysicsWorld::ColliderState>& colliders);
  ~BareBulletWorld();
  BareBulletWorld(const BareBulletWorld&) = delete;
  BareBulletWorld& operator=(const BareBulletWorld&) = delete;

  // Takes the poses, velocities and activity of the same colliders (same order as built).
  void Follow(const std::vector<PhysicsWorld::ColliderState>& colliders);
  // One step of dt, no sub-steps.
  void Step(float dt);
  int ActiveCount() const;
  int ManifoldCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky::bench
