#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/Engine.h"

namespace sky {

class EnemyUI;
class EnergyHP;
class Health;
class Label;
class Tech;

// Interface texts of the race screen (indices into the languages file).
namespace hud_text {
inline constexpr size_t kShield = 60;
inline constexpr size_t kHealth = 61;
inline constexpr size_t kEnergy = 62;
inline constexpr size_t kBoss = 63;
inline constexpr size_t kDistance = 64;
inline constexpr size_t kDistanceUnit = 65;
inline constexpr size_t kPaused = 66;
inline constexpr size_t kPausedHint = 67;
inline constexpr size_t kResume = 68;
inline constexpr size_t kMenu = 69;
inline constexpr size_t kAbilityNames = 70;  // 70..73: radar, attack, fire, shield
inline constexpr size_t kUpright = 74;
inline constexpr size_t kMenuHint = 75;
}  // namespace hud_text

// The numbers beside the race screen's bars: the car's shield and health out of their full
// values, the gun energy, the boss's health and the distance driven. Each label is rewritten
// only when the number it shows changes, into a fixed buffer, so no frame allocates.
// It also shows the defeat pop-up's menu button exactly while the second-chance offer shows.
class RaceHud : public Component {
 public:
  Ref<EnergyHP> _car;
  Ref<Health> _energy;
  Ref<EnemyUI> _boss;
  Ref<Tech> _tech;
  Ref<Label> _shieldText;
  Ref<Label> _healthText;
  Ref<Label> _energyText;
  Ref<Label> _bossText;
  Ref<Label> _distanceText;
  ObjectRef _adsButton;   // the second-chance offer of the defeat pop-up
  ObjectRef _menuButton;  // leaves for the menu; shown with the offer
  std::string _distanceUnit;

  void OnLateFrame() override;

  // Writes a value as the HUD shows it: never below 0, whole numbers without decimals,
  // others with one decimal ("13.5").
  static void FormatValue(char* out, size_t size, float value);

 private:
  struct Shown {
    float value = -1.0f;
    float full = -1.0f;
    char text[48] = {};
  };
  void Show(Label* label, Shown& shown, float value, float full, const char* unit);

  Shown shield_, health_, energy_, boss_, distance_;
};

}  // namespace sky
