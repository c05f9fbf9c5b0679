/*
 * Starts the car's engine sound at the effects volume, then sets its pitch from the speed on each
 * frame; a speed of 50 gives pitch 1.5.
 */
#include "app/CarSoundEffects.h"

#include "core/GlobalSettings.h"
#include "platform/audio/AudioSource.h"
#include "race/player/Car.h"

namespace sky {

void CarSoundEffects::OnStarted() {
  _audioSource = GetComponent<AudioSource>();
  _rbc = GetComponent<Car>();
  if (!_audioSource) return;
  _audioSource->SetPitch(1.0f);
  _audioSource->SetVolume(GlobalSettings::_FXVolume);
  _audioSource->Play();
}

void CarSoundEffects::OnFrame() {
  if (_audioSource && _rbc) _audioSource->SetPitch(PitchAt(_rbc->_spd));
}

}  // namespace sky
