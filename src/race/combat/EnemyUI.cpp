/*
 * Takes each raised hit off the boss's health, then either refreshes the bar or ends the fight
 * through Die. Each hit also shows the shield mesh and schedules CloseEnergy, which hides it.
 */
#include "race/combat/EnemyUI.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "race/combat/EnemyTrigger.h"

namespace sky {

EnemyUI::EnemyUI() { RegisterOperation("CloseEnergy", [this] { CloseEnergy(); }); }

// Subscribed only here: an EnemyUI disabled and enabled again takes no more hits.
void EnemyUI::OnStarted() {
  if (_PS) _PS->Stop();
  EnemyTrigger::_getDamage.Subscribe<&EnemyUI::UISetDamage>(this);
}

void EnemyUI::OnDisabled() { EnemyTrigger::_getDamage.Unsubscribe<&EnemyUI::UISetDamage>(this); }

void EnemyUI::UISetDamage(float value) {
  realHelth -= value;
  if (_MR) _MR->SetEnabled(true);
  // Scheduled by the name the constructor registered; the two strings must match.
  Invoke("CloseEnergy", kShieldTime);
  if (realHelth > 0.0f) {
    UpdateDamage();
    return;
  }
  Die();
}

void EnemyUI::UpdateDamage() {
  // With 250 full and 125 left the fill is 0.5.
  if (_enemyHP) _enemyHP->SetFillAmount(realHelth * (1.0f / _enemyHealth));
}

void EnemyUI::CloseEnergy() {
  if (_MR) _MR->SetEnabled(false);
}

// The health bar keeps its last fill.
void EnemyUI::Die() {
  GameObject* enemy = _enemy.get();
  if (enemy) enemy->SetActive(false);
  if (_PS) {
    if (enemy) _PS->transform().SetPosition(enemy->transform().position());
    _PS->Play();
  }
  ++winsRaised;
  WIN.Raise();
  // Later hits no longer reach this component, so WIN is not raised again.
  EnemyTrigger::_getDamage.Unsubscribe<&EnemyUI::UISetDamage>(this);
}

}  // namespace sky
