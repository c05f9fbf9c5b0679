#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BuyedItems.h"
#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"
#include "race/combat/EnemyBulletPooler.h"
#include "race/combat/PlayerBullet.h"

namespace sky {

class AudioClip;
class AudioSource;
class CarBase;
class ItemPrice;

// The player's automatic gun: in the race it fires a pooled bullet from a random muzzle,
// along that muzzle's forward direction, every `count` seconds while the energy bar is not
// empty. Damage and interval come from the car catalogue, or from the upgrade table once
// gun upgrades for the car were bought. In other scenes it does nothing.
class PlayerGun : public Component {
 public:
  static constexpr int kRaceScene = 2;
  static constexpr float kCheckPeriod = 0.1f;
  static constexpr float kPushForce = 3250.0f;

  // Raised with the energy cost (1) of every bullet fired.
  static inline StaticCallback<int> _changeHP;

  std::vector<NodeRef> _pos;      // muzzles (authored); at least one
  NodeRef _target;                // the object tagged "Enemy", found at start; nothing aims with it
  bool _activityGuns = false;     // the first muzzle was seen active
  bool shot = false;              // a shot is scheduled and has not fired yet
  float count = 0.42f;            // firing interval, seconds; replaced at start
  float _bulletDamage = 0.0f;     // damage of one bullet before the buff; the base upgrades add to
  int _carId = -1;                // the race's car; the selected car when unset
  const ItemPrice* _IP = nullptr;     // gun-upgrade price catalogue (authored)
  const CarBase* _carBase = nullptr;  // car catalogue (authored)
  std::vector<BuyedItems> _bi;    // bought upgrades read from the save file
  std::string path = "/gamesettings/gd/";
  AudioSource* _as = nullptr;     // shot sound (authored)
  const AudioClip* _shoot = nullptr;
  int _poolCount = 5;
  Template _prefabBullet;         // bullet template (authored)
  std::optional<EnemyBulletPooler<PlayerBullet>> _pool;
  bool _lowEnergy = false;        // energy bar empty: no new shot is scheduled

  // Diagnostics for the dump and tests: bullets fired, and shots lost to an empty pool.
  int shotsFired = 0;
  int shotsLost = 0;

  PlayerGun();

  void OnStarted() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  void LoadGunData();
  void Shooting();
  void StopShooting();
  void RestartShooting();
  void SetPlayerTransform(Node* node);

  Routine ChekGuns();
  Routine TimeShooting();

 private:
  bool SetUpDamage();
  void ApplyUpgrades(const BuyedItems& record, int carId);
  void FireBullet();
  void Unsubscribe();
};

}  // namespace sky
