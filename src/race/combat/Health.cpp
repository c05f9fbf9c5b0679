/*
 * Tracks the gun's energy level and shows it as one of a series of pictures. Shots arrive through
 * PlayerGun::_changeHP, balls through EnergyBall::_getEnergy and the second chance through
 * Continue. Each shot picks a picture and either stops the blinking or, at 0 or below, starts it
 * and raises _needEnergy.
 */
#include "race/combat/Health.h"

#include <cstdlib>

#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "race/combat/ContinueADS.h"
#include "race/combat/EnergyBall.h"
#include "race/combat/PlayerGun.h"

namespace sky {
namespace {
constexpr float kBlinkRate = 1.25f;
constexpr float kBlinkRange = 2.0f;
constexpr float kBlinkSample = 0.1f;
}  // namespace

void Health::OnStarted() {
  _healthBar = GetComponent<Image>();
  PlayerGun::_changeHP.Subscribe<&Health::MinusEnergy>(this);
  EnergyBall::_getEnergy.Subscribe<&Health::AddEnergy>(this);
  ContinueADS::Continue.Subscribe<&Health::ReloadPlayer>(this);
  subscribed_ = true;
}

// Continue stays subscribed until OnDestroyed, so a second chance refills the level even while the
// bar is disabled.
void Health::OnDisabled() {
  PlayerGun::_changeHP.Unsubscribe<&Health::MinusEnergy>(this);
  EnergyBall::_getEnergy.Unsubscribe<&Health::AddEnergy>(this);
}

void Health::OnDestroyed() {
  if (!subscribed_) return;
  PlayerGun::_changeHP.Unsubscribe<&Health::MinusEnergy>(this);
  EnergyBall::_getEnergy.Unsubscribe<&Health::AddEnergy>(this);
  ContinueADS::Continue.Unsubscribe<&Health::ReloadPlayer>(this);
  subscribed_ = false;
}

void Health::MinusEnergy(int obj) {
  _healthLev -= obj;
  OnHealthChanged();
}

int Health::PictureIndex(int level, int pictures) {
  int n = pictures - 1;
  if (n <= 0) return -1;
  // Integer division throughout: with 12 pictures n is 11 and a step is 100 / 11 = 9, so level 100
  // gives |11 - 11| = 0, level 60 gives |6 - 11| = 5 and level 0 gives 11.
  return std::abs(level / (kFull / n) - n);
}

void Health::OnHealthChanged() {
  int index = PictureIndex(_healthLev, static_cast<int>(_health.size()));
  // With -1 the last index stays in use.
  if (index >= 0) _index = index;
  ShowPicture(_index);
  if (_healthLev > 0) {
    StopRoutine("FadeInOut");
  } else {
    StartRoutine(FadeInOut(), "FadeInOut");
    _needEnergy.Raise();
  }
}

void Health::AddEnergy() {
  if (_healthLev > kFull - 1) {
    _healthLev = kFull;
  } else {
    _healthLev += kBallEnergy;
  }
  ReloadGun.Raise();
}

void Health::ReloadPlayer() {
  _healthLev = kFull;
  ShowPicture(0);
}

void Health::ShowPicture(int index) {
  if (!_healthBar || _health.empty()) return;
  // A level far below 0 (shots already scheduled when the bar ran empty) would point past
  // the last picture: the emptiest one is shown instead.
  size_t i = index < 0 ? 0 : static_cast<size_t>(index);
  if (i >= _health.size()) i = _health.size() - 1;
  _healthBar->picture = _health[i];
}

Routine Health::FadeInOut() {
  if (_healthBar) {
    Color c = _healthBar->color;
    // The value rises from 0 to 2 and falls back over 2 * 2 / 1.25 = 3.2 s.
    c.a = mathf::PingPong(static_cast<float>(time().time) * kBlinkRate, kBlinkRange);
    _healthBar->color = c;
  }
  co_await WaitSeconds{kBlinkSample};
  ShowPicture(kBlinkPictureA);
  StartRoutine(FadeInOut(), "FadeInOut");
  ShowPicture(kBlinkPictureB);
}

}  // namespace sky
