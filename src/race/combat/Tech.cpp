/*
 * Adds up the car's path frame by frame and books it once the win callback arrives. GetMoney
 * credits money and the kill at once and schedules SetData, which adds distance, rating and event
 * progress, then saves, then raises `_runSaved`, then loads the menu. That order matters: the file
 * must hold the final totals, and listeners must hear of them before the scene changes.
 */
#include "race/combat/Tech.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/EventsDataBase.h"
#include "core/GlobalSettings.h"
#include "core/SOGamePlayer.h"
#include "core/SaveFiles.h"
#include "platform/log/Log.h"
#include "race/combat/EnemyUI.h"

namespace sky {
namespace {

bool HasTask(const EventBase& event, EventBase::TaskEvent task) {
  return std::find(event._task.begin(), event._task.end(), task) != event._task.end();
}

// Target `position` of the catalogue's only event; nullptr (logged) when the list is short.
const int* TargetOf(const EventsDataBase& events, size_t position) {
  // front() needs a non-empty list, which AdvanceEvents has checked before it calls this.
  const std::vector<int>& targets = events._bdEventBase.front()._countTask;
  if (position < targets.size()) return &targets[position];
  Log::Format("Tech: the event has no task target at position %zu", position);
  return nullptr;
}

}  // namespace

Tech::Tech() { RegisterOperation("SetData", [this] { SetData(); }); }

void Tech::OnStarted() {
  EnemyUI::WIN.Subscribe<&Tech::GetMoney>(this);
  subscribed_ = true;
}

void Tech::OnDestroyed() {
  if (subscribed_) EnemyUI::WIN.Unsubscribe<&Tech::GetMoney>(this);
  subscribed_ = false;
}

void Tech::OnFrame() {
  if (engine().input().GetKey(Key::Escape)) {
    ExitWithoutSaving();
    return;
  }
  Vec3 position = transform().position();
  // Sums the path, not the straight line from the start: 3 units out and 3 back count as 6.
  Sum += Vec3::Distance(position, oldPosition);
  oldPosition = position;
}

void Tech::GetMoney() {
  if (_sogp) {
    _sogp->_cm += kWinMoney;
    _sogp->_kills += 1;
  }
  Invoke("SetData", kSaveDelay);
}

float Tech::RoundedDistance(float sum) {
  // A tie goes to the even neighbour: 0.125 becomes 12.5, then 12, then 0.12.
  return static_cast<float>(std::nearbyint(static_cast<double>(sum) * 100.0) / 100.0);
}

float Tech::RunRating(float sum) {
  float rating = sum / 1000.0f * 0.1f;
  // Reading the text back makes the added value the two-decimal one; a sum of 2500 gives 0.25.
  return std::strtof(SOGamePlayer::TwoDecimals(rating).c_str(), nullptr);
}

void Tech::SetData() {
  if (_sogp) {
    float distance = RoundedDistance(Sum);
    _sogp->_distance += distance;
    _sogp->_rating += RunRating(Sum);
    AdvanceEvents(distance);
    // The statistics folder is normally made by the menu's settings; a race started on its
    // own must still keep its win.
    SaveFiles::CreateSettingsFolders();
    if (!SaveFiles::SaveStatistics(*_sogp)) Log::Warning("Tech: the statistics file could not be written");
    _runSaved.Raise();
  }
  // The flag is global and outlives the scene; left on, it would double PlayerGun's damage in the
  // next race.
  GlobalSettings::_isBuff = false;
  engine().LoadScene(kMenuScene);
}

void Tech::AdvanceEvents(float distance) {
  if (!_eventBase || !_eventBase->IsActive || _eventBase->_bdEventBase.empty()) return;
  for (const EventBase& event : _eventBase->_bdEventBase) {
    if (HasTask(event, EventBase::TaskEvent::kills)) {
      const int* target = TargetOf(*_eventBase, 1);
      if (target && _sogp->_EvKills < *target) _sogp->_EvKills += 1;
    }
    if (HasTask(event, EventBase::TaskEvent::flyDistatnce)) {
      const int* target = TargetOf(*_eventBase, 2);
      // The target is tested before adding, so the total may pass it once: with a target of 1000,
      // 990 plus a run of 30 ends at 1020, and later runs add nothing.
      if (target && _sogp->_EvDisatance < static_cast<float>(*target)) _sogp->_EvDisatance += distance;
    }
  }
}

void Tech::ExitWithoutSaving() { engine().LoadScene(kMenuScene); }

}  // namespace sky
