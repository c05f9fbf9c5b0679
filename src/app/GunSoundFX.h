#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class AudioSource;

// Sets a gun's sound source to the effects volume when it starts.
class GunSoundFX : public Component {
 public:
  AudioSource* _audioSource = nullptr;  // authored; the source on the same object when not set

  void OnStarted() override;
};

}  // namespace sky
