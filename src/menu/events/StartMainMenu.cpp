/*
 * Runs a one-second countdown that outlives scene changes, together with the flag and button tied
 * to it. TimerStart starts the BuffTimer routine and raises GlobalSettings::_isBuff; when the
 * routine runs out it raises StopCounter, and StopTimer, subscribed to that callback, clears the
 * flag. The member `timer` is the shared state: CheckInteracts and OnSceneLoaded read it to decide
 * whether the current button may be pressed, zero meaning yes.
 */
#include "menu/events/StartMainMenu.h"

#include <cstdio>

#include "core/GlobalSettings.h"
#include "menu/events/AdsManager.h"
#include "menu/events/TimerLink.h"
#include "platform/log/Log.h"

namespace sky {
namespace {

constexpr int kMenuScene = 1;

// Hours are dropped by the modulo, so 3600 gives "00:00". For 65 seconds, r is below 600 and r %
// 60 is 5, so both zeros are added: "01:05".
void WriteCountdown(char (&out)[16], int secondsLeft) {
  const int r = secondsLeft % 3600;
  std::snprintf(out, sizeof out, "%s%d:%s%d", r < 600 ? "0" : "", r / 60, r % 60 < 10 ? "0" : "", r % 60);
}

}  // namespace

std::string StartMainMenu::CountdownText(int secondsLeft) {
  char text[16];
  WriteCountdown(text, secondsLeft);
  return text;
}

void StartMainMenu::OnCreated() {
  if (instane && instane.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instane = this;
}

void StartMainMenu::OnStarted() {
  // A duplicate marked for destruction in OnCreated must not subscribe, or callbacks would be
  // handled twice.
  if (instane.get() != this) return;
  AdsManager::GetBuff.Subscribe<&StartMainMenu::TimerStart>(this);
  AdsManager::GetButInteract.Subscribe<&StartMainMenu::CheckInteracts>(this);
  StopCounter.Subscribe<&StartMainMenu::StopTimer>(this);
  TimerLink::_setLink.Subscribe<&StartMainMenu::GetTextOnScene>(this);
  subscribed_ = true;
  engine().KeepAcrossLoads(&gameObject());
  sceneListener_ = engine().AddSceneLoadedListener([this](int index) { OnSceneLoaded(index); });
}

void StartMainMenu::OnDestroyed() {
  // A duplicate never subscribed, so it leaves here without clearing the flag of the live
  // countdown.
  if (!subscribed_) return;
  AdsManager::GetBuff.Unsubscribe<&StartMainMenu::TimerStart>(this);
  AdsManager::GetButInteract.Unsubscribe<&StartMainMenu::CheckInteracts>(this);
  StopCounter.Unsubscribe<&StartMainMenu::StopTimer>(this);
  GlobalSettings::_isBuff = false;
  StopRoutine("BuffTimer");
  TimerLink::_setLink.Unsubscribe<&StartMainMenu::GetTextOnScene>(this);
  if (sceneListener_ >= 0) engine().RemoveSceneLoadedListener(sceneListener_);
  if (instane.get() == this) instane = nullptr;
}

void StartMainMenu::TimerStart(Button* btn) {
  StartRoutine(BuffTimer(kBuffSeconds), "BuffTimer");
  GlobalSettings::_isBuff = true;
  _linkButton = btn;
}

Routine StartMainMenu::BuffTimer(int f) {
  int remaining = f;
  char text[16];
  while (true) {
    // The first tick already shows one second less: 600 gives 599, "09:59". Values 599 down to 0
    // each wait a second, 600 waits in total.
    timer = remaining - 1;
    remaining = timer;
    WriteCountdown(text, remaining);
    if (_timerCount) _timerCount->SetText(text);
    co_await WaitSeconds{1.0f};
    if (timer == 0) break;
  }
  if (_timerCount) _timerCount->SetText("");
  StopCounter.Raise();
}

void StartMainMenu::StopTimer() {
  GlobalSettings::_isBuff = false;
  if (engine().activeSceneIndex() == kMenuScene) {
    if (_linkButton) _linkButton->SetInteractable(true);
    _buttonInteract = false;
  }
  StopRoutine("BuffTimer");
}

void StartMainMenu::CheckInteracts(Button* obj) {
  _linkButton = obj;
  // Outside the menu only the button is remembered; the label stays as it was.
  if (engine().activeSceneIndex() != kMenuScene) return;
  GameObject* tagged = engine().FindWithTag(kTimerTag);
  _timerCount = tagged ? tagged->GetComponent<Label>() : nullptr;
  if (timer == 0) {
    if (_timerCount) _timerCount->SetText("");
    if (obj) obj->SetInteractable(true);
  } else {
    // The label of a freshly loaded menu shows the time left at once, not at the next tick.
    if (_timerCount) _timerCount->SetText(CountdownText(timer));
    if (obj) obj->SetInteractable(false);
  }
}

void StartMainMenu::GetTextOnScene(Label* obj) { _timerCount = obj; }

void StartMainMenu::OnSceneLoaded(int buildIndex) {
  Log::Format("Scene %d", buildIndex);
  // Compares the loaded index, since the button matters only in the menu.
  if (buildIndex == kMenuScene && _linkButton) _linkButton->SetInteractable(timer == 0);
}

}  // namespace sky
