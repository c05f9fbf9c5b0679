/*
 * Deactivates a bullet on contact or when its timer runs out; disabling stops the timer, so reuse
 * starts afresh.
 */
#include "race/combat/BulletDestroy.h"

namespace sky {

void BulletDestroy::OnEnabled() { StartRoutine(LifeTime(), "LifeTime"); }

void BulletDestroy::OnDisabled() { StopRoutine("LifeTime"); }

void BulletDestroy::OnContact(const ContactInfo&) { gameObject().SetActive(false); }

Routine BulletDestroy::LifeTime() {
  co_await WaitSeconds{timer};
  gameObject().SetActive(false);
}

}  // namespace sky
