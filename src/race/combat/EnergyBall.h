#pragma once

#include "core/StaticCallback.h"
#include "platform/ui/Image.h"
#include "platform/engine/Engine.h"

namespace sky {

class Image;
class Renderer;

// An energy ball on the road: the player's car entering it hides the ball and gives the
// gun energy; the ball shows again when the car has left it. It is never used up.
class EnergyBall final : public Component {
 public:
  static constexpr const char* kIndicatorName = "TakeEnergy";
  // Raised when the player's car enters a ball.
  static inline StaticCallback<> _getEnergy;

  Ref<Image> _imageEnergy;  // the energy indicator, looked up when created (nothing reads it)
  Ref<Renderer> _MR;              // the ball's visible mesh

  void OnCreated() override;
  void OnTriggerEnter(const ContactInfo& info) override;
  void OnTriggerExit(const ContactInfo& info) override;
};

}  // namespace sky
