#pragma once

#include <array>
#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

// A ring that tumbles with randomly changing speeds. Every frame (not scaled by time) its
// local orientation turns by one of three small steps built from two speeds of `_speed`;
// after a random duration of `_timers` it picks new speeds and a new direction `dir`.
class RandomRotation : public Component {
 public:
  std::vector<float> _timers;  // seconds
  float _timer = 0.0f;         // the current duration
  float _Itimer = 0.0f;        // time elapsed in it
  int _index = 0;
  std::array<float, 3> _speed{0.2f, 0.7f, 1.1f};  // degrees per frame
  int _SpeedIndexX = 0;
  int _SpeedIndexY = 0;
  int dir = 0;  // 0, 1 or 2

  void OnStarted() override;
  void OnFrame() override;

  // The turn applied each frame for the direction `dir` and speeds x, y (degrees).
  static Quat Step(int dir, float x, float y);

 private:
  void PickDurationAndSpeeds();
};

}  // namespace sky
