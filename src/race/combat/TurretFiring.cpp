/*
 * Holds no state of its own: the timer and the shot flag belong to the caller, who passes them to
 * AimAndTime and fires through FireFromRandomMuzzle when a shot is due.
 */
#include "race/combat/TurretFiring.h"

#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "race/combat/BulletPush.h"
#include "race/combat/EnemyGUN.h"

namespace sky {

void TurretFiring::AimAndTime(Node& turret, const Node& target, float deltaTime, float interval, float& timer,
                              bool& shot) {
  turret.SetLocalRotation(EnemyGUN::YawToward(turret.position(), target.position()));
  timer += deltaTime;
  if (timer >= interval) {
    shot = true;
    // Time past the interval is dropped: with an interval of 1.7 and frames of 0.5 s, shots come
    // due at 2.0 and 4.0.
    timer = 0.0f;
  } else {
    shot = false;
  }
}

bool TurretFiring::FireFromRandomMuzzle(Engine& engine, EnemyBulletPooler<BulletDestroy>& pool,
                                        const std::vector<NodeRef>& muzzles, float pushForce, bool fromRest) {
  // The caller must pass at least one muzzle, since the drawn index is used directly.
  int index = engine.random().Range(0, static_cast<int>(muzzles.size()));
  BulletDestroy* bullet = nullptr;
  if (!pool.HasFreeElement(bullet)) {
    Log::Line("No free bullets");
    return false;
  }
  if (Node* muzzle = muzzles[static_cast<size_t>(index)].get()) {
    bullet->transform().SetPosition(muzzle->position());
    if (auto* body = bullet->GetComponent<RigidBody>()) {
      if (fromRest) body->SetVelocity(Vec3::Zero());
      bullet_push::AddRelativeForceOnce(*body, muzzle->forward() * pushForce);
    }
  }
  return true;
}

}  // namespace sky
