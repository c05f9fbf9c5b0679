#pragma once

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

class Image;
class MeshRenderer;
class ParticleEffect;

// The boss's health: every hit raised through EnemyTrigger::_getDamage lowers it, shows the
// boss's energy shield for 0.3 s and refreshes the health bar; at 0 the boss is removed, the
// explosion plays where it was, and WIN is raised, once.
class EnemyUI : public Component {
 public:
  static constexpr float kShieldTime = 0.3f;

  // Raised once, when the boss's health reaches 0.
  static inline StaticCallback<> WIN;

  Image* _enemyHP = nullptr;          // the health bar (authored)
  float _enemyHealth = 250.0f;        // full health; the player's car sets it when it starts
  float realHelth = 250.0f;           // current health
  ObjectRef _enemy;                   // the boss object (authored)
  ParticleEffect* _PS = nullptr;      // the explosion (authored), outside the boss's tree
  MeshRenderer* _MR = nullptr;        // the boss's shield mesh (authored)

  // Diagnostics for the dump and tests: how often this component raised WIN.
  int winsRaised = 0;

  EnemyUI();

  void OnStarted() override;
  void OnDisabled() override;

  void UISetDamage(float value);
  void UpdateDamage();
  void CloseEnergy();

 private:
  void Die();
};

}  // namespace sky
