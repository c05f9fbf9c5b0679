#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class EnergyHP;

// The player's own pause of the race: P (or the pause button) toggles it, and the race
// pauses by itself when the application loses focus or is sent to the background. Paused,
// the time scale is 0 and the pause panel shows; resuming shows the race again.
//
// This pause is kept apart from the defeat pop-up's: resuming here leaves the time scale at
// 0 while the defeat pop-up holds the race, and a second chance granted while this pause is
// on does not start the race again (the scale is put back to 0 at the end of that frame).
class RacePause : public Component {
 public:
  Ref<EnergyHP> _car;  // whose defeat pop-up holds the race
  ObjectRef _panel;    // shown while paused

  void OnStarted() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  void Pause();
  void Resume();
  void Toggle();
  bool paused() const { return paused_; }
  // Whether the defeat pop-up holds the race, whatever this pause does.
  bool defeatHolds() const;

 private:
  void ShowPanel(bool show);
  bool paused_ = false;
};

}  // namespace sky
