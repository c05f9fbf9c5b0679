#include "app/GameSource.h"

#include "core/SaveFiles.h"
#include "platform/engine/Log.h"

#if __has_include("menu/garage/TuningManager.h")
#include "menu/garage/TuningManager.h"
#define SKYWAY_HAS_TUNING_MANAGER 1
#endif

namespace sky {

GameSource::GameSource() {
  RegisterOperation("SaveData", [this] { SaveData(); });
  RegisterOperation("CloaseApp", [this] { CloaseApp(); });
}

void GameSource::OnStarted() {
  LoadData();
#ifdef SKYWAY_HAS_TUNING_MANAGER
  TuningManager::_SetChange.Subscribe<&GameSource::Change>(this);
  subscribed_ = true;
#endif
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
  // A schedule for every frame the Back key is held.
  if (held && !backHeldFromBefore_) {
    Invoke("SaveData", kSaveDelay);
    Invoke("CloaseApp", kCloseDelay);
  }
}

void GameSource::OnDisabled() { Unsubscribe(); }

void GameSource::OnDestroyed() { Unsubscribe(); }

void GameSource::Unsubscribe() {
#ifdef SKYWAY_HAS_TUNING_MANAGER
  if (subscribed_) TuningManager::_SetChange.Unsubscribe<&GameSource::Change>(this);
#endif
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
  // Read into a copy: a missing file changes nothing, and a damaged one (logged by the
  // reader) leaves every value as it was, not half of them.
  SOGamePlayer loaded = *_sogp;
  if (SaveFiles::LoadStatistics(loaded) == SaveFiles::LoadStatus::Loaded) *_sogp = loaded;
}

void GameSource::Change() { SaveData(); }

void GameSource::CloaseApp() { engine().RequestQuit(); }

}  // namespace sky
