#pragma once

#include <functional>

#include "race/enemies/InterceptorBase.h"

namespace sky {

// The pooled interceptor released by AngryEnemyNPC. It has health and is shot down by the
// player's bullets; when it falls behind it leaves play until the spawner releases it again.
class EnemyNPCMove : public InterceptorBase {
 public:
  static constexpr float kReleaseMargin = 2.5f;  // margin over the cruise speed when released

  // Reads the damage of a player bullet (its `_damage`). The combat code that owns the
  // bullets sets it; unset, a bullet does no damage.
  static inline std::function<float(GameObject& bullet)> bulletDamage;

  float _health = 30.0f;

  void OnStarted() override;
  void OnEnabled() override;
  void OnTriggerEnter(const ContactInfo& info) override;

  void ChangePos() override;
  void Reset() override;

  // One hit of `damage`: lowers the health while it is above 0, otherwise shoots the craft
  // down; the bullet leaves play in both cases.
  void TakeHit(GameObject& bullet, float damage);
};

}  // namespace sky
