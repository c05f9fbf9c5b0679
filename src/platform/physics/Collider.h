#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"

namespace sky {

class RigidBody;

// A collision volume on an object: solid, or a trigger that only reports overlaps.
// A collider on the object of a RigidBody is that body's shape; one on a child of a
// body's object moves with it and reports for the body; any other is static.
class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };

  bool isTrigger = false;
  Vec3 center;

  Shape shape() const { return shape_; }
  // The world-space box around the volume.
  Bounds bounds() const;
  // The point of the volume closest to `point` (the point itself when inside).
  Vec3 ClosestPoint(const Vec3& point) const;
  // The rigid body this collider reports for, if any.
  RigidBody* attachedRigidbody() const;

  // Changes made after the collider entered the world (size, trigger flag) take effect
  // at the next physics step.
  void MarkShapeDirty() { shapeDirty_ = true; }

  void OnEnabled() override;

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}

 private:
  friend class PhysicsBridge;
  Shape shape_;
  bool shapeDirty_ = false;
  int entry_ = 0;  // bridge entry + 1; 0 while not in the world
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  BoxCollider(Vec3 size_, bool trigger, Vec3 center_ = {}) : Collider(Shape::Box) {
    size = size_;
    isTrigger = trigger;
    center = center_;
  }
  Vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  SphereCollider(float radius_, bool trigger, Vec3 center_ = {}) : Collider(Shape::Sphere) {
    radius = radius_;
    isTrigger = trigger;
    center = center_;
  }
  float radius = 0.5f;
};

}  // namespace sky
