#include "race/combat/EnemyGUN.h"

#include "platform/audio/AudioSource.h"
#include "race/combat/TurretFiring.h"
#include "race/player/ReferenceMediator.h"

namespace sky {

// The muzzles and the bullet pool are made when the turret is first made active, so a turret
// that waits in an enemy pool (made at scene start) has them before its first flight and the
// race frame that releases it allocates nothing.
void EnemyGUN::OnCreated() {
  if (!InRace() || _pool) return;
  _pos.reserve(2);
  if (GameObject* left = _left.get()) _pos.push_back(&left->transform());
  if (GameObject* r = right.get()) _pos.push_back(&r->transform());
  _pool.emplace(engine(), _prefabBullet, _poolCount);
}

void EnemyGUN::OnEnabled() {
  if (!InRace()) return;
  ReferenceMediator::_SetPlayer.Subscribe<&EnemyGUN::SetPlayerTransform>(this);
  if (isNPC) {
    GameObject* player = engine().Find("Player");
    _target = player ? &player->transform() : nullptr;
  }
}

void EnemyGUN::OnStarted() {
  if (!InRace()) return;
  OnCreated();  // a turret made before the race scene was active
  StartRoutine(ChekGuns(), "ChekGuns");
  ReferenceMediator::_SetPlayer.Subscribe<&EnemyGUN::SetPlayerTransform>(this);
}

void EnemyGUN::OnFrame() {
  if (!_activityGuns) return;
  Node* target = _target.get();
  if (!target) return;
  TurretFiring::AimAndTime(transform(), *target, time().deltaTime, count, timer, shot);
}

// A shot the empty pool could not serve stays due: the next physics step tries again, until
// the next frame clears it.
void EnemyGUN::OnPhysicsStep() {
  if (!shot || _pos.empty() || !_pool) return;
  if (!TurretFiring::FireFromRandomMuzzle(engine(), *_pool, _pos, kPushForce, true)) return;
  if (_as && _shoot) _as->PlayOneShot(_shoot);
  ++shotsFired;
  shot = false;
}

void EnemyGUN::OnDisabled() { ReferenceMediator::_SetPlayer.Unsubscribe<&EnemyGUN::SetPlayerTransform>(this); }

void EnemyGUN::OnDestroyed() { ReferenceMediator::_SetPlayer.Unsubscribe<&EnemyGUN::SetPlayerTransform>(this); }

void EnemyGUN::SetPlayerTransform(Node* node) { _target = node; }

Routine EnemyGUN::ChekGuns() {
  co_await WaitSeconds{kCheckPeriod};
  if (GameObject* left = _left.get(); left && left->activeInHierarchy()) _activityGuns = true;
  StartRoutine(ChekGuns(), "ChekGuns");
}

Quat EnemyGUN::YawToward(const Vec3& from, const Vec3& to) {
  Vec3 direction = to - from;
  if (direction.SqrLength() == 0.0f) return Quat::Identity();
  float yaw = Quat::LookRotation(direction).EulerAngles().y;
  return Quat::Euler(0.0f, yaw, 0.0f);
}

bool EnemyGUN::InRace() const { return engine().activeSceneIndex() == kRaceScene; }

}  // namespace sky
