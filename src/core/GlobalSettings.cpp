/*
 * Sets the statics back to their starting values, which must stay equal to the initialisers in the
 * header.
 */
#include "core/GlobalSettings.h"

namespace sky {

void GlobalSettings::ResetToDefaults() {
  _playerSelectedCar = 0;
  _PPS = true;
  _FPS = true;
  _SleepScreen = true;
  _QualitySet = 1;
  _SoundVolume = 0.3f;
  _FXVolume = 0.3f;
  _CarNameSelected.reset();
  _language = "EN";
  _isBuff = false;
  _isLogged = false;
  _gamerEmail.reset();
}

}  // namespace sky
