#pragma once

#include "core/SOGamePlayer.h"
#include "platform/engine/Engine.h"

namespace sky {

// Follows one race for the menu's run results and the leaderboard: notes the statistics when
// the race starts and counts the hits; when a won run's statistics are saved it records what
// the run brought (RunResult::_last) and enters the run on the leaderboard.
class RunReport : public Component {
 public:
  SOGamePlayer* _sogp = nullptr;

  void OnStarted() override;
  void OnDestroyed() override;

  void CountHit(float damage);
  void RecordRun();

  int hits() const { return hits_; }
  // Today's local date, "YYYY-MM-DD".
  static std::string Today();

 private:
  SOGamePlayer start_;
  int hits_ = 0;
  bool subscribed_ = false;
};

}  // namespace sky
