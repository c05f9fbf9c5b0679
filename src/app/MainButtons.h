#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// The main menu's race button: hidden while the player owns no car, and shown (with the
// other controls that need a car) 1 s after a car is bought.
class MainButtons : public Component {
 public:
  static constexpr float kRestartDelay = 1.0f;

  ObjectRef _buttonRace;
  ObjectRef _myCars;  // the garage; not used by the operations here

  MainButtons();

  void OnStarted() override;
  void OnDestroyed() override;

  // Handler of the car shop's purchase callback.
  void ReloadButton();
  // Invoked by name after a purchase.
  void RestartMain();
  // Opens the game's store page (an application setting) through the system's link opener.
  void OpenGamePM();

 private:
  static bool OwnsAnyCar();
  bool subscribed_ = false;
};

}  // namespace sky
