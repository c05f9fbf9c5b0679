#pragma once

#include <string>

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace sky {

// The double-damage buff's countdown. One instance for the whole run: it
// survives scene loads, and a second one destroys its own object. The label
// it writes is the one the current scene hands it (the menu's object tagged
// "bufftimer", or TimerLink's in the start-up scene).
class StartMainMenu : public Component {
 public:
  static constexpr int kBuffSeconds = 600;
  static constexpr const char* kTimerTag = "bufftimer";

  static inline Ref<StartMainMenu> instane;
  static inline StaticCallback<> StopCounter;
  static inline StaticCallback<> Interactables;  // declared for the scene; nothing raises it

  Ref<Label> _timerCount;
  int timer = 0;
  Ref<Button> _linkButton;
  bool _buttonInteract = true;

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  void TimerStart(Button* btn);
  void CheckInteracts(Button* obj);
  void StopTimer();
  void GetTextOnScene(Label* obj);
  void OnSceneLoaded(int buildIndex);

  // "mm:ss" of the seconds left within the hour, as the label shows it.
  static std::string CountdownText(int secondsLeft);

 private:
  Routine BuffTimer(int f);
  bool subscribed_ = false;
  int sceneListener_ = -1;
};

}  // namespace sky
