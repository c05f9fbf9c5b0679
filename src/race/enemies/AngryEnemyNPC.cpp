/*
 * Fills one queue per tag with inactive craft, then a routine that restarts itself releases one
 * from the "npc" queue each period. SpawnFromPool moves the craft to its spawn point before
 * activating it, so it never appears at its old place.
 */
#include "race/enemies/AngryEnemyNPC.h"

#include "race/enemies/EnemyNPCMove.h"
#include "race/player/Car.h"

namespace sky {

void AngryEnemyNPC::OnStarted() {
  for (const Pool& pool : pools) FillPool(pool);
  StartRoutine(TimeSpawn(), "TimeSpawn");
}

void AngryEnemyNPC::FillPool(const Pool& pool) {
  RingQueue<GameObject*> queue;
  // Three rounds of two templates reserve six places; a negative size counts as 0.
  queue.Reserve(static_cast<size_t>(pool.size > 0 ? pool.size : 0) * pool._EnemyNPC.size());
  for (int round = 0; round < pool.size; ++round) {
    for (const Template& templ : pool._EnemyNPC) {
      GameObject* craft = engine().Instantiate(templ);
      if (!craft) continue;
      if (auto* move = craft->GetComponent<EnemyNPCMove>()) move->_pm = _pm.get();
      craft->SetActive(false);
      queue.Enqueue(craft);
    }
  }
  // A later pool with the same tag replaces the earlier queue.
  _poolDictionary[pool.tag] = std::move(queue);
}

int AngryEnemyNPC::PickSpawnIndex() {
  int count = static_cast<int>(_enemySpawner.size());
  if (count <= 1) return 0;
  return engine().random().Range(0, count - 1);
}

GameObject* AngryEnemyNPC::SpawnFromPool(std::string_view tag) {
  auto it = _poolDictionary.find(tag);
  if (it == _poolDictionary.end() || it->second.empty()) return nullptr;
  RingQueue<GameObject*>& queue = it->second;
  GameObject* craft = queue.Dequeue();
  int index = PickSpawnIndex();
  // PickSpawnIndex returns 0 for an empty list too, so the list is tested before indexing.
  if (!_enemySpawner.empty()) {
    if (Node* point = _enemySpawner[static_cast<size_t>(index)].get()) craft->transform().SetPosition(point->position());
  }
  craft->SetActive(true);
  // Requeued while still active: with three craft and one release every 30 s, the first is moved
  // and reused after 90 s, wherever it is by then.
  queue.Enqueue(craft);
  log_.Add(time().time, index);
  return craft;
}

Routine AngryEnemyNPC::TimeSpawn() {
  co_await WaitSeconds{kSpawnPeriod};
  SpawnFromPool("npc");
  StartRoutine(TimeSpawn(), "TimeSpawn");
}

}  // namespace sky
