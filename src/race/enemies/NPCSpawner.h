#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/RingQueue.h"
#include "race/enemies/SpawnLog.h"

namespace sky {

// Launches traffic from its own position: a pooled car at once and then every 1.16 or 2.12 s,
// placed 1.56 to the left or right at random, flying along the spawner's forward at 22 to 25 units per
// second. The pools are made once when it starts; a release takes the head of the tag's
// queue and puts it back at the tail, so a car is reused once all the others were.
class NPCSpawner : public Component {
 public:
  struct Pool {
    std::string tag;
    std::vector<Template> _cars;
    int size = 0;
  };

  static constexpr float kLaneOffset = 1.56f;
  static constexpr float kMinSpeed = 22.0f;
  static constexpr float kMaxSpeed = 25.0f;
  static constexpr float kShortWait = 1.16f;
  static constexpr float kLongWait = 2.12f;

  std::vector<Pool> pools;
  std::map<std::string, RingQueue<GameObject*>, std::less<>> _poolDictionary;

  void OnStarted() override;
  GameObject* SpawnFromPool(std::string_view tag);
  Routine TimeSpawn();

  // Releases so far (time and lane: 0 for +1.56, 1 for -1.56).
  const SpawnLog& spawnLog() const { return log_; }

 private:
  void FillPool(const Pool& pool);
  SpawnLog log_;
};

}  // namespace sky
