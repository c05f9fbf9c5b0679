#pragma once

#include <array>
#include <string>

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

class AudioSource;
class Button;
class Image;

// The race screen's four ability buttons: radar (0), attack (1), fire (2) and shield (3).
// Each charges in one-second steps (its fill image grows), becomes usable when charged, and
// charges again from zero when used. Only the shield has an effect: it raises `UseAbility`
// with 3, which refills the car's shield.
class PlayerAbilities : public Component {
 public:
  static constexpr int kRadar = 0;
  static constexpr int kAttack = 1;
  static constexpr int kFire = 2;
  static constexpr int kShield = 3;
  static constexpr int kCount = 4;

  static inline StaticCallback<int> UseAbility;

  Ref<Button> _firstAb, _secondAb, _thirdAb, _fourAb;
  Ref<Image> _filFirst, _filSecond, _filThird, _filFour;
  std::array<float, kCount> _timers{45.0f, 75.0f, 90.0f, 60.0f};  // charge time, seconds
  std::array<int, kCount> _counter{0, 0, 0, 0};                   // whole seconds charged
  Ref<AudioSource> _as;
  std::string _charging = "ability";  // sound clip of the shield ability

  void OnStarted() override;

  void GetRadar();
  void Attacking();
  void FireAttacking();
  void EnergyShielded();

  Routine StartRadar() { return Charge(kRadar); }
  Routine StartAttack() { return Charge(kAttack); }
  Routine StartFire() { return Charge(kFire); }
  Routine StartShield() { return Charge(kShield); }

  Button* ButtonOf(int k) const;
  Image* FillOf(int k) const;

 private:
  Routine Charge(int k);
  void StartCharge(int k);
  void Use(int k);
};

}  // namespace sky
