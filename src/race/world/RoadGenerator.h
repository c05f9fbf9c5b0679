#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

// Lays road pieces at a fixed pitch of 105 units under its own node and recycles the
// oldest one while the watched node is more than 105 units behind the origin.
class RoadGenerator : public Component {
 public:
  static constexpr float kPitch = 105.0f;

  std::vector<Template> _prefabsMap;
  std::vector<GameObject*> _spawned;
  int MaxCountRoad = 5;
  NodeRef _enemyPos;
  ObjectRef _enemy;  // not used

  void OnStarted() override;
  void OnFrame() override;

  void CreateRoad();
  void CreateLevel();
};

}  // namespace sky
