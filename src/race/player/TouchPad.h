#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Logs the direction of each swipe of the first finger.
class TouchPad : public Component {
 public:
  Vec2 _firstPressPos;
  Vec2 _secondPressPos;
  Vec2 _currentSwipe;

  void OnFrame() override;
};

}  // namespace sky
