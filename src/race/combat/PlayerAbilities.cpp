/*
 * Runs four independent charge chains, one per ability index. Charge adds one to the ability's
 * counter, waits a second and has StartCharge launch the next step under the same routine name,
 * until the counter reaches the ability's timer and the button unlocks. Use locks the button again
 * and starts a new chain, relying on the counter having been zeroed at the unlock.
 */
#include "race/combat/PlayerAbilities.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sky {
namespace {
constexpr const char* kRoutineNames[PlayerAbilities::kCount] = {"StartRadar", "StartAttack", "StartFire", "StartShield"};
constexpr float kStepSeconds = 1.0f;
}  // namespace

Button* PlayerAbilities::ButtonOf(int k) const {
  const Ref<Button>* buttons[kCount] = {&_firstAb, &_secondAb, &_thirdAb, &_fourAb};
  return buttons[k]->get();
}

Image* PlayerAbilities::FillOf(int k) const {
  const Ref<Image>* fills[kCount] = {&_filFirst, &_filSecond, &_filThird, &_filFour};
  return fills[k]->get();
}

void PlayerAbilities::OnStarted() {
  for (int k = 0; k < kCount; ++k) {
    if (Button* b = ButtonOf(k)) b->SetInteractable(false);
  }
  // Starts only after the buttons are locked, because a timer of 0 unlocks its button in the very
  // first step.
  for (int k = 0; k < kCount; ++k) StartCharge(k);
}

void PlayerAbilities::StartCharge(int k) {
  switch (k) {
    case kRadar: StartRoutine(StartRadar(), kRoutineNames[k]); break;
    case kAttack: StartRoutine(StartAttack(), kRoutineNames[k]); break;
    case kFire: StartRoutine(StartFire(), kRoutineNames[k]); break;
    default: StartRoutine(StartShield(), kRoutineNames[k]); break;
  }
}

Routine PlayerAbilities::Charge(int k) {
  size_t i = static_cast<size_t>(k);
  // With a timer of 45 the fill shows 1/45 at once and 45/45 after 44 waits; the 45th wait then
  // ends in the unlock below.
  if (_timers[i] > static_cast<float>(_counter[i])) {
    _counter[i] += 1;
    if (Image* fill = FillOf(k)) fill->SetFillAmount(static_cast<float>(_counter[i]) / _timers[i]);
    co_await WaitSeconds{kStepSeconds};
    StartCharge(k);
    co_return;
  }
  if (Button* b = ButtonOf(k)) b->SetInteractable(true);
  if (Image* fill = FillOf(k)) fill->SetEnabled(false);
  _counter[i] = 0;
}

void PlayerAbilities::Use(int k) {
  if (Button* b = ButtonOf(k)) b->SetInteractable(false);
  if (Image* fill = FillOf(k)) {
    fill->SetEnabled(true);
    fill->SetFillAmount(0.0f);
  }
  StartCharge(k);
}

void PlayerAbilities::GetRadar() { Use(kRadar); }
void PlayerAbilities::Attacking() { Use(kAttack); }
void PlayerAbilities::FireAttacking() { Use(kFire); }

void PlayerAbilities::EnergyShielded() {
  Use(kShield);
  UseAbility.Raise(kShield);
  if (AudioSource* source = _as.get()) source->PlayOneShot(_charging);
}

}  // namespace sky
