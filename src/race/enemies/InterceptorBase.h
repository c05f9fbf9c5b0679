#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class Car;
class RigidBody;

// What the two interceptor kinds share: they fly at the player's cruise speed plus a margin
// refreshed from the player every 0.3 s ("GetDataFromPlayer"), steer to the waypoints of the
// road pieces, and move back to a spawn point ("ChangePos") 3 s after falling too far behind,
// with "Reset" another 3 s later ending the relocation.
class InterceptorBase : public Component {
 public:
  static constexpr float kBehindLimit = -15.0f;    // own z - player z below this: relocate
  static constexpr float kRelocationDelay = 3.0f;  // "ChangePos" and "Reset" delays
  static constexpr size_t kSpawnPointCapacity = 8;

  RigidBody* _RB = nullptr;
  Ref<Car> _pm;
  float _coeff = 5.0f;
  float percentage = 0.0f;
  float _vert = 0.0f;
  float _horizontal = 0.0f;
  float _Angle = 30.0f;
  bool _waypointDetect = false;
  Vec3 returnRotation;
  float speedRotation = 1.0f;
  std::vector<NodeRef> _spawnPoint;
  bool _chengedPos = false;
  NodeRef _waypoint;
  Vec3 _centerWP;
  bool _trigger = false;

  InterceptorBase();

  void OnStarted() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(const ContactInfo& info) override;
  void OnTriggerExit(const ContactInfo& info) override;

  void GetDataFromPlayer();
  virtual void ChangePos() = 0;
  virtual void Reset() = 0;

 protected:
  // The player's cruise speed (0 without a player).
  float CruiseSpeed() const;
  // Starts a relocation: "ChangePos" runs after the delay; nothing more until "Reset".
  void ScheduleRelocation();
  // Kind-specific reasons to relocate, checked after the common one.
  virtual void CheckMoreRelocations(float aheadOfPlayer) { (void)aheadOfPlayer; }
  // A spawn point picked uniformly; nullptr when there is none.
  Node* PickSpawnPoint();

 private:
  void FlyToWaypoint(float speed);
  void FlyForward(float speed, float dt);
  void TakeWaypoint(const Collider& volume);
};

}  // namespace sky
