#pragma once

#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace sky {

// A rigid-body world over Bullet. Every collider is its own collision object; the engine's
// RigidBody and Collider components hold ColliderIds and keep the object transforms in step with
// it. Positions and rotations given and returned are those of the collider's object: the shape
// sits at `center` in the object's frame, and a body turns about that point.
//
// Pair events: after each Step the pairs whose shapes touch (as Bullet's contact generation
// decides: a contact point at most kContactDistance apart; pairs that push nothing are decided by
// the same rules without it, see PhysicsWorldOverlap.h) and where at least one side has a rigid
// body are compared with the previous Step's pairs. The events describe the contacts found during that step, at the
// poses the colliders had when it began (after any teleports made before it). A collider that is
// destroyed or deactivated leaves its pairs at once; their Exit events come with the next Step.
//
// Operations on a null or stale handle do nothing and queries on one return zero values.
// Step allocates nothing once the world has seen its largest number of touching pairs.
class PhysicsWorld {
 public:
  static constexpr float kContactDistance = 0.01f;
  // Rays longer than this (an "infinite" ray included) are cut to it.
  static constexpr float kMaxRayDistance = 10000.0f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A new collider is active. A static collider with hasRigidBody set is simulated as kinematic.
  ColliderId Create(const ColliderDesc& desc, const Vec3& pos, const Quat& rot);
  void Destroy(ColliderId id);
  bool IsAlive(ColliderId id) const;

  // An inactive collider is out of the world: no contacts, no ray hits, no integration.
  void SetActive(ColliderId id, bool active);
  bool IsActive(ColliderId id) const;

  // Teleport: no velocity is derived from the move. Works for every kind.
  void SetTransform(ColliderId id, const Vec3& pos, const Quat& rot);
  void GetTransform(ColliderId id, Vec3& pos, Quat& rot) const;
  Vec3 GetPosition(ColliderId id) const;
  Quat GetRotation(ColliderId id) const;

  // Takes shape, center, size, radius, height and isTrigger from `desc`; the rest is kept.
  // The object keeps its pose; pairs in progress stay (their next event is Stay).
  void SetShape(ColliderId id, const ColliderDesc& desc);

  // Switches a rigid body between kinematic and dynamic; colliders without one ignore it.
  void SetKinematic(ColliderId id, bool kinematic);
  bool IsKinematic(ColliderId id) const;
  void SetUseGravity(ColliderId id, bool useGravity);
  void SetMass(ColliderId id, float mass);
  void SetDrag(ColliderId id, float drag, float angularDrag);
  void SetFreezeRotation(ColliderId id, bool freeze);  // angular factor 0, spin stopped

  // Velocities of dynamic bodies; kinematic and static colliders read zero and ignore the set.
  Vec3 GetVelocity(ColliderId id) const;
  void SetVelocity(ColliderId id, const Vec3& velocity);
  Vec3 GetAngularVelocity(ColliderId id) const;  // radians per second, world frame
  void SetAngularVelocity(ColliderId id, const Vec3& velocity);

  // Forces act on dynamic bodies only. Force and Acceleration accumulate until the next Step,
  // which applies and clears them; Impulse and VelocityChange change the velocity at once.
  void AddForce(ColliderId id, const Vec3& force, ForceMode mode);          // world frame
  void AddRelativeForce(ColliderId id, const Vec3& force, ForceMode mode);  // body's local frame
  void AddForceAtPosition(ColliderId id, const Vec3& force, const Vec3& worldPoint, ForceMode mode);
  void AddTorque(ColliderId id, const Vec3& torque, ForceMode mode);  // world frame

  // Advances the world by exactly one step of dt, then fills Events().
  void Step(float dt);
  const std::vector<PairEvent>& Events() const { return events_; }

  // Closest hit along the ray. Colliders that contain the origin are not hit; triggers only when
  // asked for. `dir` need not be normalised.
  bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit,
               bool hitTriggers = false) const;

  Bounds GetBounds(ColliderId id) const;                   // world box around the shape
  Vec3 ClosestPoint(ColliderId id, const Vec3& point) const;  // a point inside is returned as it is

  void SetGravity(const Vec3& gravity);  // (0, -9.81, 0) at first
  Vec3 Gravity() const;

  size_t ColliderCount() const;

  // Every live collider as a description, pose and velocity, in slot order: what a tool or a
  // benchmark needs to rebuild the same world elsewhere. The description's userData is the slot's.
  struct ColliderState {
    ColliderDesc desc;
    Vec3 position;  // of the collider's object
    Quat rotation;
    Vec3 velocity;
    bool active = false;
  };
  void Snapshot(std::vector<ColliderState>& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<PairEvent> events_;
};

}  // namespace sky
