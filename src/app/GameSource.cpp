#include "app/GameSource.h"

#include "app/BackKeyGate.h"
#include "core/SaveFiles.h"
#include "platform/log/Log.h"

#include "menu/garage/ShopActive.h"
#include "menu/garage/TuningManager.h"

namespace sky {

GameSource::GameSource() {
  RegisterOperation("SaveData", [this] { SaveData(); });
  RegisterOperation("CloaseApp", [this] { CloaseApp(); });
}

void GameSource::OnStarted() {
  LoadData();
  TuningManager::_SetChange.Subscribe<&GameSource::Change>(this);
  // A bought car is on disk at once; its price goes with it, so that a race left without a
  // save cannot keep the car and the money both.
  ShopActive::Reaction_Buy.Subscribe<&GameSource::Change>(this);
  subscribed_ = true;
}

void GameSource::OnFrame() {
  const Input& input = engine().input();
  bool held = input.GetKey(Key::Escape);
  // A Back key still held from the scene that left for the menu (the race leaves on Back) is
  // that scene's press: only a press that began in the menu closes the application.
  if (!firstFrameSeen_) {
    firstFrameSeen_ = true;
    backHeldFromBefore_ = held && !input.GetKeyDown(Key::Escape);
  }
  if (!held) backHeldFromBefore_ = false;
  // A schedule for every frame the Back key is held, unless a menu screen used it.
  if (held && !backHeldFromBefore_ && !BackKeyGate::swallowed) {
    Invoke("SaveData", kSaveDelay);
    Invoke("CloaseApp", kCloseDelay);
  }
}

void GameSource::OnDisabled() { Unsubscribe(); }

void GameSource::OnDestroyed() { Unsubscribe(); }

void GameSource::Unsubscribe() {
  if (subscribed_) {
    TuningManager::_SetChange.Unsubscribe<&GameSource::Change>(this);
    ShopActive::Reaction_Buy.Unsubscribe<&GameSource::Change>(this);
  }
  subscribed_ = false;
}

void GameSource::OnApplicationFocus(bool focused) {
  isPaused = !focused;
  Log::Format("в фокусе %s", isPaused ? "True" : "False");
  if (isPaused) SaveData();
}

void GameSource::OnApplicationPause(bool paused) {
  isPaused = paused;
  Log::Format("в паузе %s", isPaused ? "True" : "False");
  if (isPaused) SaveData();
}

void GameSource::OnApplicationQuit() { SaveData(); }

void GameSource::SaveData() {
  if (_sogp) SaveFiles::SaveStatistics(*_sogp);
}

void GameSource::LoadData() {
  if (!_sogp) return;
  // A missing file changes nothing; a short array copies the values it holds and the rest
  // keep theirs; a damaged stream (logged, and kept aside by the reader) changes nothing.
  SaveFiles::LoadStatistics(*_sogp);
}

void GameSource::Change() { SaveData(); }

void GameSource::CloaseApp() { engine().RequestQuit(); }

}  // namespace sky
