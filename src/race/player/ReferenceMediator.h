#pragma once

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

// Hands the player's and the enemy's nodes to whoever aims at them, once, when it starts.
class ReferenceMediator : public Component {
 public:
  static inline StaticCallback<Node*> _SetPlayer;
  static inline StaticCallback<Node*> _SetEnemy;

  NodeRef _player;
  NodeRef _enemy;

  void OnStarted() override;
};

}  // namespace sky
