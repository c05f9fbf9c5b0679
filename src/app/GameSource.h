#pragma once

#include <string>

#include "core/SOGamePlayer.h"
#include "platform/engine/Engine.h"

namespace sky {

// Loads the player's statistics when the menu starts and saves them around the
// application's life cycle: after a gun upgrade is bought, on loss of focus, on pause, on
// quit, and before the Back key (Escape) closes the application. Only a Back press that began
// in the menu closes it: a key still held from the race that left for the menu does not.
class GameSource : public Component {
 public:
  static constexpr float kSaveDelay = 0.5f;
  static constexpr float kCloseDelay = 1.0f;

  bool isPaused = false;
  SOGamePlayer* _sogp = nullptr;
  std::string path = "/gamesettings/as/";  // the statistics file is data folder + path + "sgi.cvg"

  GameSource();

  void OnStarted() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void SaveData();
  void LoadData();
  // Handler of the gun-upgrade purchase callback.
  void Change();
  // Quits the application.
  void CloaseApp();

 private:
  void Unsubscribe();
  bool subscribed_ = false;
  bool firstFrameSeen_ = false;
  bool backHeldFromBefore_ = false;
};

}  // namespace sky
