#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class TurnLeft;
class TurnRight;
class SwipingPAD;

// Plays the race screen's on-screen controls from the keyboard and a gamepad: left/right
// arrows and A/D (and the stick or d-pad sideways) hold the turn buttons; up/down arrows and
// W/S (and the stick up/down) drag a finger on the swipe pad, through the same pointer path a
// touch takes.
class KeyboardControls : public Component {
 public:
  static constexpr int kPadFinger = kFirstVirtualFinger + 0;      // a finger id no real touch uses
  static constexpr float kDragPixels = 60.0f;

  TurnLeft* left = nullptr;
  TurnRight* right = nullptr;
  SwipingPAD* pad = nullptr;

  void OnFrame() override;

 private:
  void FollowTurnKeys(const Input& input);
  void FollowPadKeys(Input& input);

  int padDirection_ = 0;  // -1 down, +1 up, 0 no finger on the pad
  bool padMoved_ = false;
  Vec2 padStart_;
};

}  // namespace sky
