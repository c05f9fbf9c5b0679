#include "race/combat/EnemyTrigger.h"

#include <algorithm>
#include <cmath>

#include "core/EventsDataBase.h"
#include "core/SOGamePlayer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "race/combat/PlayerBullet.h"

namespace sky {

void EnemyTrigger::OnTriggerEnter(const ContactInfo& info) {
  if (!info.other) return;
  GameObject& bullet = info.other->gameObject();
  if (!bullet.CompareTag("PlayerBullet")) return;
  const PlayerBullet* shot = bullet.GetComponent<PlayerBullet>();
  float damage = shot ? shot->_damage : 0.0f;
  GetIncomingDamage(damage);
  Log::Format("take a damage :%g", static_cast<double>(damage));
  bullet.SetActive(false);
}

void EnemyTrigger::GetIncomingDamage(float damage) {
  if (_sogp) _sogp->_damage += damage;
  _getDamage.Raise(damage);
  if (!_sogp) return;
  _sogp->_rating += RatingOf(damage);
  _sogp->_cm += kMoneyPerHit;
  CreditEventDamage(damage);
}

float EnemyTrigger::RatingOf(float damage) {
  float raw = damage / 1000.0f * 0.1f;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  double rounded = std::nearbyint(static_cast<double>(raw) * 100.0) / 100.0;
  return static_cast<float>(rounded);
}

// The damage task's target is the first target of the catalogue's one event. The counter
// grows by whole hits while it is below the target, so the last hit may pass it; a hit
// counts once, however many events list the task.
void EnemyTrigger::CreditEventDamage(float damage) {
  if (!_eventBase || !_eventBase->IsActive || _eventBase->_bdEventBase.empty()) return;
  const std::vector<int>& targets = _eventBase->_bdEventBase.front()._countTask;
  if (targets.empty()) return;
  for (const EventBase& event : _eventBase->_bdEventBase) {
    if (std::find(event._task.begin(), event._task.end(), EventBase::TaskEvent::damage) == event._task.end()) continue;
    if (_sogp->_EvDamage < static_cast<float>(targets.front())) _sogp->_EvDamage += damage;
    return;
  }
}

}  // namespace sky
