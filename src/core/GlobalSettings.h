#pragma once

#include <optional>
#include <string>

namespace sky {

// Process-wide settings and flags that outlive scene loads. Static members
// only; nothing makes an instance. The initialisers are the values in force
// until a settings file, a preference or the game changes them.
class GlobalSettings {
 public:
  GlobalSettings() = delete;

  static inline int _playerSelectedCar = 0;   // `_id` of the selected car
  static inline bool _PPS = true;             // post-processing on
  static inline bool _FPS = true;             // frames-per-second read-out on
  static inline bool _SleepScreen = true;     // keep the screen awake
  static inline int _QualitySet = 1;          // graphics quality level index
  static inline float _SoundVolume = 0.3f;    // music volume 0..1
  static inline float _FXVolume = 0.3f;       // effects volume 0..1
  static inline std::optional<std::string> _CarNameSelected;  // model name of the selected car; null at first
  static inline std::string _language = "EN";                // "EN" or "RU"
  static inline bool _isBuff = false;         // rewarded double-damage buff running
  static inline bool _isLogged = false;       // game-services sign-in succeeded
  static inline std::optional<std::string> _gamerEmail;      // accepted account e-mail; null at first

  // Puts every value back to its first-use default (tests, a fresh start).
  static void ResetToDefaults();
};

}  // namespace sky
