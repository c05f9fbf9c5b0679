#pragma once

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

class Renderer;

// On the player's car: flashes the car's shield mesh for 0.3 s on every enemy bullet
// (tag "bullet") entering the car's volume, and tells `_GetDamage` about the hit.
class TriggerObstacles : public Component {
 public:
  static constexpr float kDamage = 2.5f;
  static constexpr float kFlashSeconds = 0.3f;
  static inline StaticCallback<float> _GetDamage;

  Ref<Renderer> _MR;  // the shield mesh

  void OnTriggerEnter(const ContactInfo& info) override;
  // Shows the shield mesh when `work` is true, hides it otherwise.
  void EnergyShieldOnOff(bool work);
  Routine DestroyObstacle();
};

}  // namespace sky
