/*
 * Funnels the key, focus loss and a switch to the background into Pause and Resume, which keep the
 * flag, the time scale and the panel in step. Both return early when the flag already has the
 * wanted value, so overlapping requests change nothing. OnLateFrame enforces the zero scale for as
 * long as the flag is set.
 */
#include "race/combat/RacePause.h"

#include "platform/log/Log.h"
#include "race/combat/EnergyHP.h"

namespace sky {

void RacePause::OnStarted() { ShowPanel(false); }

void RacePause::OnFrame() {
  if (engine().input().GetKeyDown(Key::P)) Toggle();
}

void RacePause::OnLateFrame() {
  // Whatever ran this frame (a second chance sets the scale back to 1), a paused race stays still.
  if (paused_ && engine().timeScale() != 0.0f) engine().SetTimeScale(0.0f);
}

void RacePause::OnApplicationFocus(bool focused) {
  // Regained focus does not resume the race; that takes a Toggle or Resume.
  if (!focused) Pause();
}

void RacePause::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

void RacePause::Pause() {
  if (paused_) return;
  paused_ = true;
  engine().SetTimeScale(0.0f);
  ShowPanel(true);
  Log::Format("race paused");
}

void RacePause::Resume() {
  if (!paused_) return;
  paused_ = false;
  ShowPanel(false);
  if (!defeatHolds()) engine().SetTimeScale(1.0f);
  Log::Format("race resumed");
}

void RacePause::Toggle() {
  if (paused_) {
    Resume();
  } else {
    Pause();
  }
}

bool RacePause::defeatHolds() const {
  const EnergyHP* car = _car.get();
  return car && car->defeated();
}

void RacePause::ShowPanel(bool show) {
  if (GameObject* panel = _panel.get()) panel->SetActive(show);
}

}  // namespace sky
