#pragma once

#include <string>

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"

namespace sky {

class EventsDataBase;
class SOGamePlayer;

// Moves with the player's car and closes the run: measures the distance driven, pays the
// win (50 money and a kill) when the boss is destroyed, then 0.3 s later adds the run's
// distance, rating and event progress, writes the statistics file and returns to the menu.
// The Back key leaves for the menu at any time without saving.
class Tech : public Component {
 public:
  static constexpr float kWinMoney = 50.0f;
  static constexpr float kSaveDelay = 0.3f;
  static constexpr int kMenuScene = 1;

  // Raised when a won run's statistics have been added and saved, just before the menu loads.
  static inline StaticCallback<> _runSaved;

  float Sum = 0.0f;     // distance driven in this run
  Vec3 oldPosition;     // position at the previous frame
  SOGamePlayer* _sogp = nullptr;
  EventsDataBase* _eventBase = nullptr;
  std::string path = "/gamesettings/as/";

  Tech();
  void OnStarted() override;
  void OnDestroyed() override;
  void OnFrame() override;

  void GetMoney();
  void SetData();
  void ExitWithoutSaving();

  // The run's distance rounded to 2 decimals (double precision, ties to even).
  static float RoundedDistance(float sum);
  // The rating a run adds: sum / 1000 x 0.1 in single precision, kept to two decimals.
  static float RunRating(float sum);

 private:
  void AdvanceEvents(float distance);
  bool subscribed_ = false;
};

}  // namespace sky
