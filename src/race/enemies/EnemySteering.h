#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

class Collider;
class Engine;
class Node;

// Small rules shared by the enemy cars and the interceptors.
namespace enemy_steering {

inline constexpr float kBlend = 0.02f;  // weight of one orientation blend

// y of the normalised closest point of `other` to `position` (taken as a vector from the
// world origin). Above 0.5 the car tilts one way, below it the other.
float ContactHeight(const Collider& other, const Vec3& position);

// One waypoint of the WaypointManager on the volume's road piece, picked uniformly; nullptr
// when the piece has none.
Node* PickWaypoint(Engine& engine, const Collider& volume);

// Centre of the bounds of the waypoint's collider (its position when it has none).
Vec3 WaypointCentre(const Node& waypoint);

// The two positions, each normalised as a vector from the origin, are approximately equal.
bool EqualByDirection(const Vec3& a, const Vec3& b);

// Sign of the signed angle from `from` to `to` about `axis`: 0 for a zero angle, else +1 or
// -1 (a zero cross product counts as positive).
float SignedAngleSign(const Vec3& from, const Vec3& to, const Vec3& axis);

// Blends the node's orientation toward `target` with weight t.
void BlendToward(Node& node, const Quat& target, float t);

// Rays along world right and left from `position`; a ray that hits stores its distance,
// a miss keeps the old value.
void SideProbes(Engine& engine, const Vec3& position, float& leftDist, float& rightDist);

}  // namespace enemy_steering
}  // namespace sky
