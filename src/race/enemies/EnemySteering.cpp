/*
 * Free functions that keep no state of their own and work on what the caller passes in. Choosing a
 * target takes two of them: PickWaypoint draws a node from the manager above the entered volume,
 * and WaypointCentre turns it into the point to fly to.
 */
#include "race/enemies/EnemySteering.h"

#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBridge.h"
#include "race/world/WaypointManager.h"

namespace sky::enemy_steering {

float ContactHeight(const Collider& other, const Vec3& position) {
  // A closest point of (0, 3, 4) has length 5 and gives 0.6.
  return other.ClosestPoint(position).Normalized().y;
}

Node* PickWaypoint(Engine& engine, const Collider& volume) {
  WaypointManager* manager = volume.GetComponentInParent<WaypointManager>();
  if (!manager || manager->_waypoint.empty()) return nullptr;
  // The upper bound is exclusive, so three waypoints give indices 0 to 2; the empty list was
  // turned away above.
  int index = engine.random().Range(0, static_cast<int>(manager->_waypoint.size()));
  return manager->_waypoint[static_cast<size_t>(index)];
}

Vec3 WaypointCentre(const Node& waypoint) {
  if (const Collider* c = waypoint.gameObject().GetComponent<Collider>()) return c->bounds().center;
  return waypoint.position();
}

// Distance from the origin drops out: (0, 0, 5) and (0, 0, 50) count as equal.
bool EqualByDirection(const Vec3& a, const Vec3& b) { return a.Normalized() == b.Normalized(); }

float SignedAngleSign(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float angle = Vec3::SignedAngle(from, to, axis);
  if (angle == 0.0f) return 0.0f;
  return angle > 0.0f ? 1.0f : -1.0f;
}

void BlendToward(Node& node, const Quat& target, float t) { node.SetRotation(Quat::Lerp(node.rotation(), target, t)); }

void SideProbes(Engine& engine, const Vec3& position, float& leftDist, float& rightDist) {
  constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  RaycastResult hit;
  if (PhysicsBridge::Of(engine).Raycast(position, Vec3::Right(), kUnlimited, hit)) rightDist = std::fabs(hit.distance);
  if (PhysicsBridge::Of(engine).Raycast(position, Vec3::Left(), kUnlimited, hit)) leftDist = std::fabs(hit.distance);
}

}  // namespace sky::enemy_steering
