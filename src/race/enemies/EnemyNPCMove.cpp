/*
 * Adds health, bullet hits and pooled relocation to the shared interceptor flight. Its spawn
 * points come from the AngryEnemyNPC found at start, and bullet damage is read through the
 * bulletDamage callback.
 */
#include "race/enemies/EnemyNPCMove.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/enemies/AngryEnemyNPC.h"
#include "race/player/Car.h"

namespace sky {

void EnemyNPCMove::OnStarted() {
  InterceptorBase::OnStarted();
  if (AngryEnemyNPC* spawner = engine().FindObjectOfType<AngryEnemyNPC>()) {
    _spawnPoint.assign(spawner->_enemySpawner.begin(), spawner->_enemySpawner.end());
  }
}

void EnemyNPCMove::OnEnabled() {
  // OnPhysicsStep adds the cruise speed again: at cruise 10 this is 12.5 and the craft flies at
  // 22.5 until GetDataFromPlayer rewrites the margin.
  if (_pm) percentage = CruiseSpeed() + kReleaseMargin;
}

void EnemyNPCMove::OnTriggerEnter(const ContactInfo& info) {
  InterceptorBase::OnTriggerEnter(info);
  if (!info.other) return;
  GameObject& other = info.other->gameObject();
  if (!other.CompareTag("PlayerBullet")) return;
  TakeHit(other, bulletDamage ? bulletDamage(other) : 0.0f);
}

void EnemyNPCMove::TakeHit(GameObject& bullet, float damage) {
  // With 30 health and 10 damage, three hits bring it to 0 and the fourth takes the craft out of
  // play.
  if (_health > 0.0f) {
    _health -= damage;
  } else {
    _health = 0.0f;
    gameObject().SetActive(false);
  }
  bullet.SetActive(false);
}

void EnemyNPCMove::ChangePos() {
  if (!_chengedPos) return;
  gameObject().SetActive(false);
  if (Node* point = PickSpawnPoint()) {
    if (_RB) {
      _RB->MovePosition(point->position());
    } else {
      transform().SetPosition(point->position());
    }
  }
  percentage = CruiseSpeed() + kReleaseMargin;
  Invoke("Reset", kRelocationDelay);
}

void EnemyNPCMove::Reset() { _chengedPos = false; }

}  // namespace sky
