/*
 * Filters trigger contacts by tag, then shows the mesh and leaves a named routine to hide it after
 * the delay, while the damage callback goes out at once without waiting for the flash to end.
 */
#include "race/combat/TriggerObstacles.h"

#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace sky {

void TriggerObstacles::OnTriggerEnter(const ContactInfo& info) {
  if (!info.other || info.other->gameObject().tag() != "bullet") return;
  EnergyShieldOnOff(true);
  StartRoutine(DestroyObstacle(), "DestroyObstacle");
  _GetDamage.Raise(kDamage);
}

void TriggerObstacles::EnergyShieldOnOff(bool work) {
  if (Renderer* mesh = _MR.get()) mesh->SetEnabled(work);
}

Routine TriggerObstacles::DestroyObstacle() {
  co_await WaitSeconds{kFlashSeconds};
  EnergyShieldOnOff(false);
}

}  // namespace sky
