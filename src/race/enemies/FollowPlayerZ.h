#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Keeps its node level with the player along the road: in every physics step, before the
// world step, the node moves to the player's z (plus an offset) and keeps its own x and y.
// The race hangs the traffic spawner and the interceptors' spawn points on it, so they
// travel with the player without pitching or banking with the car.
class FollowPlayerZ : public Component {
 public:
  NodeRef _player;
  float _offsetZ = 0.0f;

  void OnStarted() override;
  void OnPhysicsStep() override;

 private:
  void Follow();
};

}  // namespace sky
