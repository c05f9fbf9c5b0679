#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class RigidBody;

// The player's bullet. Taken from its gun's pool it lives `timer` seconds of game time, or
// until it touches a solid collider, or until a target that it enters retires it; then its
// object is deactivated and it is free again.
class PlayerBullet : public Component {
 public:
  float _damage = 0.0f;   // written by the gun at every shot, read by the target it enters
  float timer = 3.0f;     // lifetime after it is taken, seconds
  RigidBody* _rb = nullptr;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnContact(const ContactInfo& info) override;

 private:
  Routine LifeTime();
  void Retire();
  void StopMoving();
};

}  // namespace sky
