#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class RigidBody;

// An enemy bullet. It carries no damage (the player's car applies a fixed damage per hit).
// Taken from its gun's pool it lives `timer` seconds of game time or until it touches a solid
// collider; then its object is deactivated, keeping whatever velocity it had.
class BulletDestroy : public Component {
 public:
  float timer = 3.0f;        // lifetime after it is taken, seconds
  RigidBody* _rb = nullptr;  // its own body; the bullet itself never touches it

  void OnEnabled() override;
  void OnDisabled() override;
  void OnContact(const ContactInfo& info) override;

 private:
  Routine LifeTime();
};

}  // namespace sky
