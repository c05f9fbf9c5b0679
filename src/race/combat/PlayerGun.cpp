/*
 * Drives the player's gun through a single pending shot. OnStarted builds the pool, loads the
 * upgrades and sets damage and interval before it starts ChekGuns, which calls TimeShooting again
 * every 0.1 s. TimeShooting schedules Shooting after `count` seconds unless a shot is already
 * pending or energy is low, and Shooting fires, clears the flag and asks for the next shot. The
 * `shot` flag is what lets several callers ask for a shot without raising the rate of fire.
 */
#include "race/combat/PlayerGun.h"

#include "core/CarBase.h"
#include "core/DataError.h"
#include "core/GlobalSettings.h"
#include "core/ItemPrice.h"
#include "core/SaveFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "race/combat/BulletPush.h"
#include "race/combat/Health.h"
#include "race/player/ReferenceMediator.h"

namespace sky {

// The name has to match the one TimeShooting passes to Invoke.
PlayerGun::PlayerGun() { RegisterOperation("Shooting", [this] { Shooting(); }); }

void PlayerGun::OnStarted() {
  if (engine().activeSceneIndex() != kRaceScene) return;
  _pool.emplace(engine(), _prefabBullet, _poolCount);
  GameObject* enemy = engine().FindWithTag("Enemy");
  if (!enemy) {
    Log::Line("PlayerGun: no object tagged \"Enemy\"; the gun stays silent");
    return;
  }
  _target = &enemy->transform();
  // Must come before SetUpDamage, which searches the loaded records for the car.
  LoadGunData();
  if (!SetUpDamage()) return;
  StartRoutine(ChekGuns(), "ChekGuns");
  // Subscribed last, so the early returns above leave a silent gun that no energy event can start.
  Health::_needEnergy.Subscribe<&PlayerGun::StopShooting>(this);
  Health::ReloadGun.Subscribe<&PlayerGun::RestartShooting>(this);
}

void PlayerGun::OnDisabled() { Unsubscribe(); }

void PlayerGun::OnDestroyed() { Unsubscribe(); }

// A missing file leaves `_bi` empty; a damaged one is logged by the reader, and the records
// read before the damage stay.
void PlayerGun::LoadGunData() { SaveFiles::LoadUpgrades(_bi); }

void PlayerGun::Shooting() {
  if (shot) {
    // If this raise leads to StopShooting, the current bullet still leaves, and the TimeShooting
    // below then schedules nothing.
    _changeHP.Raise(1);
    FireBullet();
    // Also after a shot lost to an empty pool: the gun goes on at the next interval.
    shot = false;
  }
  StartRoutine(TimeShooting(), "TimeShooting");
}

// Blocks new shots only; one that is already scheduled still fires.
void PlayerGun::StopShooting() { _lowEnergy = true; }

void PlayerGun::RestartShooting() {
  _lowEnergy = false;
  StartRoutine(TimeShooting(), "TimeShooting");
}

void PlayerGun::SetPlayerTransform(Node* node) {
  Log::Format("Получаем таргет трансформ%s (Transform)", node ? node->gameObject().name().c_str() : "null");
  _target = node;
}

Routine PlayerGun::ChekGuns() {
  co_await WaitSeconds{kCheckPeriod};
  if (!_pos.empty() && _pos[0] && _pos[0]->gameObject().activeInHierarchy()) _activityGuns = true;
  StartRoutine(ChekGuns(), "ChekGuns");
  StartRoutine(TimeShooting(), "TimeShooting");
}

Routine PlayerGun::TimeShooting() {
  // At an interval of 0.42 s ChekGuns gets here about four times while a shot is pending, and each
  // of those calls changes nothing.
  if (!shot && !_lowEnergy) {
    Log::Debug("выстрел");
    shot = true;
    Invoke("Shooting", count);
  }
  co_await NextFrame{};
}

// Damage and interval of the selected car: its bought upgrades when it has a record, else
// its starting values. False (logged) when the catalogues lack the car.
bool PlayerGun::SetUpDamage() {
  // Car 0 counts as set; a negative id falls back to the selected car.
  int id = _carId >= 0 ? _carId : GlobalSettings::_playerSelectedCar;
  try {
    for (const BuyedItems& record : _bi) {
      if (record._ID != id) continue;
      // A DataError from here goes to the catch below, so a car with a record but no upgrade table
      // gets false, not its starting values.
      ApplyUpgrades(record, id);
      return true;
    }
    if (!_carBase) throw DataError("PlayerGun: no car catalogue");
    const CarBaseInfo& car = _carBase->SingleById(id);
    _bulletDamage = car._startDamage;
    count = car._startReload;
    return true;
  } catch (const DataError& e) {
    Log::Warning("PlayerGun: cannot set up the gun: %s", e.what());
    return false;
  }
}

// Base damage plus every bought level's damage; the interval of the highest bought level.
void PlayerGun::ApplyUpgrades(const BuyedItems& record, int carId) {
  const ItemsPrice* table = nullptr;
  if (_IP) {
    for (const ItemsPrice& entry : _IP->_itemsData) {
      if (entry._index == carId) {
        table = &entry;
        break;
      }
    }
  }
  if (!table) throw DataError("no gun-upgrade table for car " + std::to_string(carId));
  for (size_t a = 0; a < record._dmageID.size(); ++a) {
    if (record._dmageID[a] != 1) continue;
    // Both lists are checked before either is read, so a level missing from one of them adds no
    // damage and leaves the interval alone.
    if (a >= table->_damage.size() || a >= table->_timerReload.size()) {
      Log::Format("PlayerGun: upgrade level %zu of car %d is not in its table; skipped", a, carId);
      continue;
    }
    // With a base of 10, bought flags {1, 0, 1} and damages {2, 3, 4}, the result is 16 and the
    // interval is the third entry.
    _bulletDamage += table->_damage[a];
    count = table->_timerReload[a];
  }
}

void PlayerGun::FireBullet() {
  if (_pos.empty() || !_pool) {
    ++shotsLost;
    return;
  }
  // The upper bound is exclusive: three muzzles give 0, 1 or 2. An empty list has already returned
  // above, so there is an index to draw.
  int index = engine().random().Range(0, static_cast<int>(_pos.size()));
  PlayerBullet* bullet = nullptr;
  if (!_pool->HasFreeElement(bullet)) {
    Log::Line("No free bullets");
    ++shotsLost;
    return;
  }
  // Written at every shot because a pooled bullet keeps its old value. The base stays unchanged,
  // so the buff cannot compound: 10 becomes 20 while it is on and is 10 again afterwards.
  bullet->_damage = GlobalSettings::_isBuff ? _bulletDamage * 2.0f : _bulletDamage;
  if (Node* muzzle = _pos[static_cast<size_t>(index)].get()) {
    bullet->transform().SetPosition(muzzle->position());
    if (auto* body = bullet->GetComponent<RigidBody>()) {
      // The push adds to the current velocity; it starts from rest because PlayerBullet zeroes its
      // speed when it is disabled.
      bullet_push::AddRelativeForceOnce(*body, muzzle->forward() * kPushForce);
    }
  }
  if (_as && _shoot) _as->PlayOneShot(_shoot);
  ++shotsFired;
}

void PlayerGun::Unsubscribe() {
  Health::_needEnergy.Unsubscribe<&PlayerGun::StopShooting>(this);
  Health::ReloadGun.Unsubscribe<&PlayerGun::RestartShooting>(this);
  ReferenceMediator::_SetEnemy.Unsubscribe<&PlayerGun::SetPlayerTransform>(this);
}

}  // namespace sky
