#pragma once

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

class EventsDataBase;
class SOGamePlayer;

// On an enemy's trigger volume: every player bullet that enters it is a hit. The hit is
// credited to the player at once (damage, rating, money, the damage task of the active
// event), raised to the enemy health bars, and the bullet retires.
class EnemyTrigger : public Component {
 public:
  static constexpr float kMoneyPerHit = 0.05f;

  // Raised with the damage of every hit.
  static inline StaticCallback<float> _getDamage;

  SOGamePlayer* _sogp = nullptr;           // the player's statistics (authored)
  const EventsDataBase* _eventBase = nullptr;  // the events catalogue (authored)

  void OnTriggerEnter(const ContactInfo& info) override;

  void GetIncomingDamage(float damage);

  // The rating one hit earns: damage / 1000 * 0.1 in single precision, rounded to two
  // decimals (ties to even) in double precision.
  static float RatingOf(float damage);

 private:
  void CreditEventDamage(float damage);
};

}  // namespace sky
