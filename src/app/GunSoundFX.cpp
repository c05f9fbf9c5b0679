/*
 * Applies the global effects volume once, at start; without a source nothing happens.
 */
#include "app/GunSoundFX.h"

#include "core/GlobalSettings.h"
#include "platform/audio/AudioSource.h"

namespace sky {

void GunSoundFX::OnStarted() {
  if (!_audioSource) _audioSource = GetComponent<AudioSource>();
  if (_audioSource) _audioSource->SetVolume(GlobalSettings::_FXVolume);
}

}  // namespace sky
