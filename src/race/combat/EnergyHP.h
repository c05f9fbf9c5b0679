#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class CarBase;
class CarBaseInfo;
class EnemyUI;
class Image;
class Label;
class TriggerObstacles;

// On the player's car: its shield and health from the car catalogue. Enemy bullets drain
// the shield first, then health; a bullet that arrives with health spent ends the run in
// defeat (pop-up with the advert button, time scale 0). Also shows the win pop-up, takes
// the second chance and the shield ability.
class EnergyHP : public Component {
 public:
  static constexpr float kBossHealthFactor = 0.1f;  // the boss gets the car's health + 10 %

  Ref<Image> _energyLevel;  // shield bar
  Ref<Image> _healthLevel;  // health bar
  float _energyHP = 0.0f;   // current shield
  float _health = 0.0f;     // current health
  TriggerObstacles* _to = nullptr;
  CarBase* _carBase = nullptr;
  float _sDamage = 1.5f;  // shield lost per enemy bullet
  float _sdmg = 0.0f;     // shield-bar fraction per bullet
  float _hDamage = 1.2f;  // health lost per enemy bullet
  float _hdmg = 0.0f;     // health-bar fraction per bullet
  int count = 0;          // bullets absorbed by the shield
  ObjectRef _winPOPUP;
  ObjectRef _adsButton;
  Ref<Label> _windie_Info;  // pop-up title
  Ref<Label> _dieInfo;      // pop-up second line
  Ref<EnemyUI> _getEnemyHealth;
  // The car whose values apply; below 0 the selected car (GlobalSettings) is used. The race
  // scene sets the car the spawner actually placed, which differs from the selection when
  // the selected car could not be raced.
  int _carId = -1;

  EnergyHP();
  void OnStarted() override;
  void OnDestroyed() override;
  void OnTriggerEnter(const ContactInfo& info) override;

  void GetWin();
  void ReloadPlayer();
  void ChangeDataPlayer(int obj);
  void CloseShield();
  // One enemy bullet reaching the car.
  void TakeBullet();

  bool defeated() const { return defeated_; }
  // The car's full shield and health from its catalogue entry (0 until the car started).
  float fullShield() const { return fullShield_; }
  float fullHealth() const { return fullHealth_; }
  bool won() const { return won_; }

 private:
  const CarBaseInfo* Car() const;
  void ShowPopup(bool withAdvert);
  bool subscribed_ = false;
  bool defeated_ = false;
  bool won_ = false;
  float fullShield_ = 0.0f;
  float fullHealth_ = 0.0f;
};

}  // namespace sky
