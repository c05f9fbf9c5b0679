#pragma once

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

// The boss's health (declarations the survival side needs; the boss-health component
// fills in the rest).
class EnemyUI : public Component {
 public:
  // Raised once, when the boss's health reaches 0.
  static inline StaticCallback<> WIN;

  float _enemyHealth = 250.0f;  // full health
  float realHelth = 250.0f;     // current health
};

}  // namespace sky
