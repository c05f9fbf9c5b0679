#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/world/WaypointManager.h"

namespace sky::enemy_test {

// Loads a race-index scene built by `build`; one frame of 0.02 s runs one physics step.
inline void Load(Engine& engine, std::function<void(Engine&)> build) {
  engine.RegisterScene(2, std::move(build));
  engine.LoadSceneNow(2);
}

inline void Steps(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.RunFrame(0.02f);
}

// A road piece: a check volume tagged "ChekWaypoint" around `centre` and waypoints (spheres of
// radius 0.5 tagged "waypoint") at the given world positions.
inline GameObject* Piece(Engine& e, const Vec3& centre, const Vec3& size, std::initializer_list<Vec3> waypoints) {
  GameObject* root = e.CreateObject("Piece");
  auto* manager = root->AddComponent<WaypointManager>();
  GameObject* check = e.CreateObject("Check", &root->transform());
  check->SetTag("ChekWaypoint");
  check->transform().SetPosition(centre);
  check->AddComponent<BoxCollider>(size, true);
  int i = 0;
  for (const Vec3& p : waypoints) {
    GameObject* wp = e.CreateObject("Waypoint" + std::to_string(i++), &root->transform());
    wp->SetTag("waypoint");
    wp->transform().SetPosition(p);
    wp->AddComponent<SphereCollider>(0.5f, true);
    manager->_waypoint.push_back(&wp->transform());
  }
  return root;
}

// A body with a trigger hull, gravity off.
inline RigidBody* Body(GameObject& o, bool kinematic = false) {
  auto* body = o.AddComponent<RigidBody>(1.0f, false, kinematic);
  o.AddComponent<BoxCollider>(Vec3{1, 1, 1}, true);
  return body;
}

}  // namespace sky::enemy_test
