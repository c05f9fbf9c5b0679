#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class AudioSource;
class Car;

// The engine sound of the player's car: plays from the start at the effects volume, its pitch
// rising with the car's speed (1 at rest, +0.01 per km/h).
class CarSoundEffects : public Component {
 public:
  AudioSource* _audioSource = nullptr;
  Car* _rbc = nullptr;
  float controlPith = 1.0f;  // not used

  void OnStarted() override;
  void OnFrame() override;

  static float PitchAt(float speed) { return 1.0f + speed / 100.0f; }
};

}  // namespace sky
