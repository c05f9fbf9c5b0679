#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

namespace sky {

// Names one collider of a PhysicsWorld: a slot index plus the generation the slot had when the
// collider was made. Index 0 is the null handle; a handle whose generation no longer matches its
// slot names a destroyed collider and every operation treats it as absent.
struct ColliderId {
  uint32_t index = 0;
  uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  bool operator==(const ColliderId&) const = default;
};

// Static: a collider with no rigid body (placed by teleports only, never moved by the simulation).
// Kinematic: a rigid body moved by teleports only; it pushes dynamic bodies but is never pushed.
// Dynamic: a rigid body moved by its velocity, forces, gravity and contacts.
enum class BodyKind { Static, Kinematic, Dynamic };

enum class ShapeType { Box, Sphere, Capsule };

// Force: newtons, applied over the step (Δv = F / m · dt).  Acceleration: ignores the mass (Δv = a · dt).
// Impulse: at once, uses the mass (Δv = J / m).  VelocityChange: at once, ignores the mass (Δv = dv).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct ColliderDesc {
  ShapeType shape = ShapeType::Box;
  Vec3 center;             // offset of the shape in the object's local frame
  Vec3 size{1, 1, 1};      // box: full size, already multiplied by the object's scale
  float radius = 0.5f;     // sphere and capsule
  float height = 2.0f;     // capsule: full height along local y, caps included
  bool isTrigger = false;  // a trigger reports overlaps and never pushes anything

  BodyKind kind = BodyKind::Static;
  // True for the colliders of a rigid body, also those on a child of a body's object. A pair is
  // reported only when at least one side has it. Kinematic and dynamic kinds always have it.
  bool hasRigidBody = false;
  float mass = 1.0f;          // dynamic bodies; at least 1e-6
  bool useGravity = true;
  float drag = 0.0f;          // linear: the velocity loses drag · dt of itself per step
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool freezeRotation = false;

  // Colliders sharing a non-zero owner never collide with or report each other (the colliders of
  // one rigid body object).
  uint64_t owner = 0;
  uint64_t userData = 0;  // returned in events and ray hits
};

// One pair of touching colliders, as reported after a step. The sides are ordered so that
// a <= b (user data); the events of a step are sorted by (a, b).
struct PairEvent {
  enum Kind : uint8_t { Enter, Stay, Exit };
  Kind kind = Enter;
  bool trigger = false;  // either side is a trigger
  // Either side is a dynamic body. A solid pair of kinematic and static colliders alone touches
  // without any contact response; engines usually send no contact notification for it.
  bool dynamic = false;
  uint64_t a = 0;        // user data of the two sides
  uint64_t b = 0;
  ColliderId colliderA;  // may no longer be alive in an Exit (destroyed since the last step)
  ColliderId colliderB;
  Vec3 point;   // deepest contact point (for Exit: the last one seen)
  Vec3 normal;  // contact normal pointing from b toward a
};

struct RaycastHit {
  ColliderId collider;
  uint64_t userData = 0;
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
};

}  // namespace sky
