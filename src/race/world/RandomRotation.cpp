/*
 * Turns the node a little every frame by a step that stays the same until the current duration
 * runs out. OnFrame counts the time and, when it is up, has new speeds and a new duration drawn
 * and then draws the direction itself.
 */
#include "race/world/RandomRotation.h"

#include "platform/log/Log.h"

namespace sky {

void RandomRotation::OnStarted() { PickDurationAndSpeeds(); }

void RandomRotation::OnFrame() {
  // With no durations the ring keeps the speeds it started with.
  if (!_timers.empty()) {
    _timer = _timers[static_cast<size_t>(_index)];
    _Itimer += time().deltaTime;
    // The elapsed time must exceed the duration; being equal to it waits one more frame.
    if (_timer < _Itimer) {
      _Itimer = 0.0f;
      PickDurationAndSpeeds();
      dir = engine().random().Range(0, 3);
      Log::DebugFormat("%d", dir);
    }
  }
  const float x = _speed[static_cast<size_t>(_SpeedIndexX)];
  const float y = _speed[static_cast<size_t>(_SpeedIndexY)];
  Node& node = transform();
  node.SetLocalRotation(node.localRotation() * Step(dir, x, y));
}

Quat RandomRotation::Step(int dir, float x, float y) {
  switch (dir) {
    case 0:
      return Quat::Euler(-x, -y, 0.0f);
    case 1:
      return Quat::Euler(-x, y, 0.0f);
    default:
      return Quat::Euler(x, y, x);
  }
}

void RandomRotation::PickDurationAndSpeeds() {
  Random& random = engine().random();
  // An empty duration list leaves the index alone, as OnFrame does not read it then.
  if (!_timers.empty()) _index = random.Range(0, static_cast<int>(_timers.size()));
  const int speeds = static_cast<int>(_speed.size());
  _SpeedIndexX = random.Range(0, speeds);
  _SpeedIndexY = random.Range(0, speeds);
}

}  // namespace sky
