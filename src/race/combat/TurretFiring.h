#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "race/combat/BulletDestroy.h"
#include "race/combat/EnemyBulletPooler.h"

namespace sky {

// What the race turret and the menu turret share: turning toward the target about the
// vertical axis while timing the shots, and firing a pooled bullet from a random muzzle.
class TurretFiring {
 public:
  // Turns `turret` toward `target` and advances `timer`; `shot` is true in the frame a
  // shot becomes due (every `interval` seconds).
  static void AimAndTime(Node& turret, const Node& target, float deltaTime, float interval, float& timer, bool& shot);

  // Fires the pool's first free bullet from a random muzzle along the muzzle's forward axis.
  // False (and "No free bullets" in the log) when the pool has none. `fromRest` stops the
  // bullet first, so every shot leaves at the same speed.
  static bool FireFromRandomMuzzle(Engine& engine, EnemyBulletPooler<BulletDestroy>& pool,
                                   const std::vector<NodeRef>& muzzles, float pushForce, bool fromRest);
};

}  // namespace sky
