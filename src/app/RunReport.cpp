/*
 * Turns the difference between two readings of the player's statistics into the result of one run.
 * The start copies the statistics and subscribes to the two events; the save event subtracts that
 * copy from the current values, publishes the result and offers it to the leaderboard. Hits are
 * not read from the statistics but counted from the damage events in between.
 */
#include "app/RunReport.h"

#include <ctime>

#include "core/Leaderboard.h"
#include "core/RunResult.h"
#include "race/combat/EnemyTrigger.h"
#include "race/combat/Tech.h"

namespace sky {

void RunReport::OnStarted() {
  if (_sogp) start_ = *_sogp;
  EnemyTrigger::_getDamage.Subscribe<&RunReport::CountHit>(this);
  Tech::_runSaved.Subscribe<&RunReport::RecordRun>(this);
  subscribed_ = true;
}

void RunReport::OnDestroyed() {
  // Destruction may come without a start, and then there is nothing to unsubscribe.
  if (!subscribed_) return;
  EnemyTrigger::_getDamage.Unsubscribe<&RunReport::CountHit>(this);
  Tech::_runSaved.Unsubscribe<&RunReport::RecordRun>(this);
  subscribed_ = false;
}

void RunReport::CountHit(float) { ++hits_; }

void RunReport::RecordRun() {
  if (!_sogp) return;
  RunResult run;
  // The statistics run on across races, so the run's share is a difference: 120 at the start and
  // 150 at the save give 30.
  run.money = _sogp->_cm - start_._cm;
  run.hits = hits_;
  run.distance = _sogp->_distance - start_._distance;
  run.damage = _sogp->_damage - start_._damage;
  run.rating = _sogp->_rating - start_._rating;
  run.date = Today();
  RunResult::_last = run;
  Leaderboard board = Leaderboard::Load();
  if (board.Add(run)) board.Save();
}

std::string RunReport::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace sky
