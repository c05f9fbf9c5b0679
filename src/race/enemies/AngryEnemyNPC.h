#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/RingQueue.h"
#include "race/enemies/SpawnLog.h"

namespace sky {

class Car;

// Releases a pooled interceptor every 30 s at one of its spawn points (never the last one
// when there are several). The pools are made once when it starts, size rounds of one copy
// of every template; a release takes the head of the tag's queue and puts it back at the tail.
class AngryEnemyNPC : public Component {
 public:
  struct Pool {
    std::string tag;
    std::vector<Template> _EnemyNPC;
    int size = 0;
  };

  static constexpr float kSpawnPeriod = 30.0f;

  std::vector<Pool> pools;
  std::map<std::string, RingQueue<GameObject*>, std::less<>> _poolDictionary;
  std::vector<NodeRef> _enemySpawner;
  Ref<Car> _pm;

  void OnStarted() override;
  GameObject* SpawnFromPool(std::string_view tag);
  Routine TimeSpawn();

  // The spawn point index a release uses: 0 to count - 2, or 0 with a single point.
  int PickSpawnIndex();
  const SpawnLog& spawnLog() const { return log_; }

 private:
  void FillPool(const Pool& pool);
  SpawnLog log_;
};

}  // namespace sky
