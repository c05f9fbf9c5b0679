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
  // A schedule for every frame the Back key is held.
  if (engine().input().GetKey(Key::Escape)) {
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
  // A missing file changes nothing; a short array copies the values it holds and the rest
  // keep theirs; a damaged stream (logged, and kept aside by the reader) changes nothing.
  SaveFiles::LoadStatistics(*_sogp);
}

void GameSource::Change() { SaveData(); }

void GameSource::CloaseApp() { engine().RequestQuit(); }

}  // namespace sky
