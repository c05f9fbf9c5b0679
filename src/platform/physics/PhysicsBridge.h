#pragma once

#include <vector>

namespace sky {

class Engine;
class GameObject;

// Connects the engine's rigid-body and collider components to the physics world:
// copies moved nodes into the world before a step, copies simulated bodies back after
// it, and turns the step's pairs into trigger and contact notifications.
class PhysicsBridge {
 public:
  explicit PhysicsBridge(Engine& engine);
  ~PhysicsBridge();

  void Step(float dt);
  void DispatchEvents();
  void OnObjectsDestroyed(const std::vector<GameObject*>& objects);

 private:
  Engine& engine_;
};

}  // namespace sky
