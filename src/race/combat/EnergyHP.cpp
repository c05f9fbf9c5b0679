#include "race/combat/EnergyHP.h"

#include "core/Translator.h"
#include "core/CarBase.h"
#include "core/DataError.h"
#include "core/GlobalSettings.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "race/combat/ContinueADS.h"
#include "race/combat/EnemyUI.h"
#include "race/combat/PlayerAbilities.h"
#include "race/combat/TriggerObstacles.h"

namespace sky {
namespace {

constexpr size_t kDefeatTitle = 20;
constexpr size_t kDefeatLine = 21;
constexpr size_t kWinTitle = 22;
constexpr size_t kPopupTextRoom = 256;

void SetText(Label* label, size_t entry) {
  if (!label) return;
  try {
    label->SetText(Translator::Text(entry));
  } catch (const DataError& e) {
    Log::Format("EnergyHP: %s", e.what());
    label->SetText("");
  }
}

void LowerFill(Image* bar, float by) {
  if (bar) bar->SetFillAmount(bar->fillAmount() - by);  // kept within 0..1 by the image
}

}  // namespace

EnergyHP::EnergyHP() { RegisterOperation("CloseShield", [this] { CloseShield(); }); }

const CarBaseInfo* EnergyHP::Car() const {
  if (!_carBase) return nullptr;
  int id = _carId >= 0 ? _carId : GlobalSettings::_playerSelectedCar;
  try {
    return &_carBase->SingleById(id);
  } catch (const DataError& e) {
    Log::Format("EnergyHP: %s", e.what());
    return nullptr;
  }
}

void EnergyHP::OnStarted() {
  _to = GetComponent<TriggerObstacles>();
  const CarBaseInfo* car = Car();
  if (!car) return;  // no catalogue entry: the car cannot be set up
  _health = car->_HP;
  _energyHP = car->_shield;
  fullHealth_ = car->_HP;
  fullShield_ = car->_shield;
  if (EnemyUI* boss = _getEnemyHealth.get()) {
    boss->_enemyHealth = _health + _health * kBossHealthFactor;
    boss->realHelth = boss->_enemyHealth;
  }
  _sdmg = (1.0f / _energyHP) * _sDamage;
  _hdmg = (1.0f / _health) * _hDamage;
  EnemyUI::WIN.Subscribe<&EnergyHP::GetWin>(this);
  ContinueADS::Continue.Subscribe<&EnergyHP::ReloadPlayer>(this);
  PlayerAbilities::UseAbility.Subscribe<&EnergyHP::ChangeDataPlayer>(this);
  subscribed_ = true;
  // The pop-up's lines are set in the frame that ends the run; room made now keeps that frame
  // free of allocation (the longest line, the defeat line in Russian, is 122 bytes).
  for (Label* line : {_windie_Info.get(), _dieInfo.get()}) {
    if (line) line->ReserveText(kPopupTextRoom);
  }
}

void EnergyHP::OnDestroyed() {
  if (!subscribed_) return;
  EnemyUI::WIN.Unsubscribe<&EnergyHP::GetWin>(this);
  ContinueADS::Continue.Unsubscribe<&EnergyHP::ReloadPlayer>(this);
  PlayerAbilities::UseAbility.Unsubscribe<&EnergyHP::ChangeDataPlayer>(this);
  subscribed_ = false;
}

void EnergyHP::OnTriggerEnter(const ContactInfo& info) {
  if (info.other && info.other->gameObject().tag() == "bullet") TakeBullet();
}

void EnergyHP::TakeBullet() {
  // Once the boss is destroyed the run is over: a bullet still in flight must not turn the
  // pending save into a paused defeat.
  if (won_) return;
  Image* shieldBar = _energyLevel.get();
  if (shieldBar && shieldBar->fillAmount() != 0.0f && _energyHP > 0.0f) {
    ++count;
    LowerFill(shieldBar, _sdmg);
    _energyHP -= _sDamage;
    if (_to) _to->EnergyShieldOnOff(true);
    Invoke("CloseShield", 0.5f);
  } else {
    _energyHP = 0.0f;
    if (_to) _to->EnergyShieldOnOff(false);
  }
  // A shield that went below 0 absorbed the bullet that broke it; one that landed on
  // exactly 0 lets that same bullet through to health.
  if (_energyHP != 0.0f) return;
  if (_health > 0.0f) {
    _health -= _hDamage;
    LowerFill(_healthLevel.get(), _hdmg);
    return;
  }
  _health = 0.0f;
  defeated_ = true;
  ShowPopup(true);
  SetText(_windie_Info.get(), kDefeatTitle);
  SetText(_dieInfo.get(), kDefeatLine);
  engine().SetTimeScale(0.0f);
}

void EnergyHP::ShowPopup(bool withAdvert) {
  if (GameObject* popup = _winPOPUP.get()) popup->SetActive(true);
  if (GameObject* button = _adsButton.get()) button->SetActive(withAdvert);
}

void EnergyHP::GetWin() {
  won_ = true;
  ShowPopup(false);
  SetText(_windie_Info.get(), kWinTitle);
  if (Label* line = _dieInfo.get()) line->SetText("");
}

void EnergyHP::ReloadPlayer() {
  if (const CarBaseInfo* car = Car()) {
    _health = car->_HP;
    _energyHP = car->_shield;
  }
  if (Image* bar = _energyLevel.get()) bar->SetFillAmount(1.0f);
  if (Image* bar = _healthLevel.get()) bar->SetFillAmount(1.0f);
  if (GameObject* button = _adsButton.get()) button->SetActive(false);
  if (GameObject* popup = _winPOPUP.get()) popup->SetActive(false);
  defeated_ = false;
  engine().SetTimeScale(1.0f);
}

void EnergyHP::ChangeDataPlayer(int obj) {
  if (obj != 3) return;
  if (const CarBaseInfo* car = Car()) _energyHP = car->_shield;
  if (Image* bar = _energyLevel.get()) bar->SetFillAmount(1.0f);
}

void EnergyHP::CloseShield() {
  if (_to) _to->EnergyShieldOnOff(false);
}

}  // namespace sky
