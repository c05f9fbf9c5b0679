/*
 * Runs a turret in the menu scene: OnStarted gathers muzzles, target and pool, ChekGuns polls
 * until the left muzzle is active, OnFrame aims and times the shots, and OnPhysicsStep fires them.
 */
#include "race/combat/NPCGun.h"

#include "race/combat/TurretFiring.h"
#include "race/combat/EnemyGUN.h"

namespace sky {

void NPCGun::OnStarted() {
  // In other scenes no muzzles, pool or polling routine are set up here.
  if (!InMenu()) return;
  if (GameObject* left = _left.get()) _pos.push_back(&left->transform());
  if (GameObject* r = right.get()) _pos.push_back(&r->transform());
  StartRoutine(ChekGuns(), "ChekGuns");
  if (GameObject* player = engine().FindWithTag("Player")) _target = &player->transform();
  _pool.emplace(engine(), _prefabBullet, _poolCount);
}

void NPCGun::OnFrame() {
  if (!_activityGuns) return;
  Node* target = _target.get();
  if (!target) return;
  TurretFiring::AimAndTime(transform(), *target, time().deltaTime, count, timer, shot);
}

void NPCGun::OnPhysicsStep() {
  if (!shot || _pos.empty() || !_pool) return;
  // A shot that could not be fired stays due, so a later physics step can try again.
  if (!TurretFiring::FireFromRandomMuzzle(engine(), *_pool, _pos, kPushForce, false)) return;
  ++shotsFired;
  shot = false;
}

Routine NPCGun::ChekGuns() {
  co_await WaitSeconds{kCheckPeriod};
  if (GameObject* left = _left.get(); left && left->activeInHierarchy()) _activityGuns = true;
  StartRoutine(ChekGuns(), "ChekGuns");
}

bool NPCGun::InMenu() const { return engine().activeSceneIndex() == kMenuScene; }

}  // namespace sky
