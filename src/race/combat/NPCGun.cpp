#include "race/combat/NPCGun.h"

#include "platform/engine/Log.h"
#include "platform/physics/RigidBody.h"
#include "race/combat/BulletPush.h"
#include "race/combat/EnemyGUN.h"

namespace sky {

void NPCGun::OnStarted() {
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
  transform().SetLocalRotation(EnemyGUN::YawToward(transform().position(), target->position()));
  timer += time().deltaTime;
  if (timer >= count) {
    shot = true;
    timer = 0.0f;
  } else {
    shot = false;
  }
}

void NPCGun::OnPhysicsStep() {
  if (!shot || _pos.empty() || !_pool) return;
  int index = engine().random().Range(0, static_cast<int>(_pos.size()));
  BulletDestroy* bullet = nullptr;
  if (!_pool->HasFreeElement(bullet)) {
    Log::Line("No free bullets");
    return;
  }
  if (Node* muzzle = _pos[static_cast<size_t>(index)].get()) {
    bullet->transform().SetPosition(muzzle->position());
    if (auto* body = bullet->GetComponent<RigidBody>()) {
      bullet_push::AddRelativeForceOnce(*body, muzzle->forward() * kPushForce);
    }
  }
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
