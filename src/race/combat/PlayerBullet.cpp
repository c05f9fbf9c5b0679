#include "race/combat/PlayerBullet.h"

#include "platform/physics/RigidBody.h"

namespace sky {

void PlayerBullet::OnEnabled() { StartRoutine(LifeTime(), "LifeTime"); }

// Every way out of flight ends here, also a target deactivating the bullet: a retired
// bullet must not carry its speed into its next shot, where the gun's push adds to it.
void PlayerBullet::OnDisabled() {
  StopRoutine("LifeTime");
  StopMoving();
}

void PlayerBullet::OnContact(const ContactInfo&) { Retire(); }

Routine PlayerBullet::LifeTime() {
  co_await WaitSeconds{timer};
  Retire();
}

void PlayerBullet::Retire() {
  gameObject().SetActive(false);
  StopMoving();
}

void PlayerBullet::StopMoving() {
  if (_rb) _rb->SetVelocity(Vec3::Zero());
}

}  // namespace sky
