#pragma once

namespace sky {

// Root record of the settings file.
class SaveSettings {
 public:
  bool _enablePPs = false;
  bool _enableFPS = false;
  int _QualityParam = 0;
  float _SoundVol = 0.0f;
  float _FXVol = 0.0f;
  bool _screen = false;
};

}  // namespace sky
