#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace sky {

class Engine;
class GameObject;
class Collider;
class RigidBody;
class PhysicsWorld;

struct RaycastResult {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
};

// Connects the engine's RigidBody and Collider components to the physics world:
// before a step it adds new components, follows activation, and copies moved nodes
// into the world; after the step it copies simulated bodies back to their nodes and
// turns the step's pairs into trigger and contact notifications for both sides.
//
// The engine knows it only as its PhysicsStepper: the bridge is made and installed into the
// engine the first time anything asks for the engine's physics (Of), so a scene without physics
// has no world at all.
class PhysicsBridge final : public PhysicsStepper {
 public:
  explicit PhysicsBridge(Engine& engine);
  ~PhysicsBridge() override;

  // The engine's bridge, installed now if the engine has none yet.
  static PhysicsBridge& Of(Engine& engine);

  void Step(float dt) override;
  void DispatchEvents() override;
  void OnObjectsDestroyed(const std::vector<GameObject*>& objects) override;

  void Register(Collider* collider);
  void Register(RigidBody* body);

  Vec3 GetVelocity(const RigidBody* body) const;
  void SetVelocity(RigidBody* body, const Vec3& v);
  Vec3 GetAngularVelocity(const RigidBody* body) const;
  void SetAngularVelocity(RigidBody* body, const Vec3& w);
  void AddForce(RigidBody* body, const Vec3& force, ForceMode mode, bool relative);
  void AddForceAtPosition(RigidBody* body, const Vec3& force, const Vec3& point, ForceMode mode);
  void RefreshBodySettings(RigidBody* body);

  // Solid colliders only, unless hitTriggers.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastResult& hit,
               bool hitTriggers = false) const;

  PhysicsWorld& world() { return *world_; }

 private:
  struct Entry;
  int AllocateEntry(ObjectHandle owner);
  Entry* EntryOf(const RigidBody* body) const;
  void CreatePending();
  void CreateEntry(Entry& e);
  void SyncIn(Entry& e);
  void SyncOut(Entry& e);
  void ApplyQueuedForces(Entry& e);
  // Keeps a force for a body that is not in the world yet; false when it can take it now.
  bool QueueForce(const RigidBody* body, const Vec3& force, const Vec3& point, ForceMode mode, int kind);
  void Deliver(Entry& self, Entry& other, int kind, bool trigger, const Vec3& point);

  Engine& engine_;
  std::unique_ptr<PhysicsWorld> world_;
  std::vector<Entry> entries_;
  std::vector<int> freeEntries_;
  std::vector<int> pending_;
};

}  // namespace sky
