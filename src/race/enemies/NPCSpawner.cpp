/*
 * Fills one queue of inactive cars per tag at start, then releases "npc" cars on a random timer.
 * TimeSpawn releases one car, waits and starts itself anew, so the wait is drawn afresh each time.
 * SpawnFromPool does the release and logs it, and returns nullptr for an unknown tag or an empty
 * pool.
 */
#include "race/enemies/NPCSpawner.h"

#include "platform/physics/RigidBody.h"

namespace sky {

void NPCSpawner::OnStarted() {
  for (const Pool& pool : pools) FillPool(pool);
  StartRoutine(TimeSpawn(), "TimeSpawn");
}

void NPCSpawner::FillPool(const Pool& pool) {
  RingQueue<GameObject*> queue;
  // A negative size would turn into a huge unsigned count, so it is treated as 0.
  queue.Reserve(static_cast<size_t>(pool.size > 0 ? pool.size : 0));
  if (!pool._cars.empty()) {
    for (int i = 0; i < pool.size; ++i) {
      int pick = engine().random().Range(0, static_cast<int>(pool._cars.size()));
      GameObject* car = engine().Instantiate(pool._cars[static_cast<size_t>(pick)], &transform());
      if (!car) continue;
      RigidBody* body = car->GetComponent<RigidBody>();
      // A release sets a car moving only through its body, so a template without one gets it here.
      if (!body) body = car->AddComponent<RigidBody>(1.0f, false, false);
      body->SetUseGravity(false);
      body->SetVelocity(Vec3::Zero());
      car->SetActive(false);
      queue.Enqueue(car);
    }
  }
  // A pool without templates still gets its entry, an empty queue; a repeated tag replaces the
  // earlier queue.
  _poolDictionary[pool.tag] = std::move(queue);
}

GameObject* NPCSpawner::SpawnFromPool(std::string_view tag) {
  auto it = _poolDictionary.find(tag);
  if (it == _poolDictionary.end() || it->second.empty()) return nullptr;
  int lane = engine().random().Range(0, 2);
  float offset = lane == 0 ? kLaneOffset : -kLaneOffset;
  RingQueue<GameObject*>& queue = it->second;
  GameObject* car = queue.Dequeue();
  car->SetActive(true);
  car->transform().SetLocalPosition({offset, 0.0f, 0.0f});
  car->transform().SetRotation(transform().rotation());
  float speed = engine().random().Range(kMinSpeed, kMaxSpeed);
  if (RigidBody* body = car->GetComponent<RigidBody>()) body->SetVelocity(transform().forward() * speed);
  // Back in line at once, even while driving: a pool of A, B, C releases A, B, C, A, and the
  // second A is pulled from wherever it is.
  queue.Enqueue(car);
  log_.Add(time().time, lane);
  return car;
}

Routine NPCSpawner::TimeSpawn() {
  float wait = engine().random().Range(0, 2) == 0 ? kShortWait : kLongWait;
  SpawnFromPool("npc");
  co_await WaitSeconds{wait};
  StartRoutine(TimeSpawn(), "TimeSpawn");
}

}  // namespace sky
