/*
 * Remembers where the first touch began and, when it ends, reduces the movement between the two
 * points to a unit vector.
 */
#include "race/player/TouchPad.h"

#include "platform/log/Log.h"

namespace sky {

void TouchPad::OnFrame() {
  const Input& input = engine().input();
  if (input.touchCount() == 0) return;
  const Touch& touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Began) _firstPressPos = touch.position;
  if (touch.phase == TouchPhase::Ended) {
    _secondPressPos = touch.position;
    Vec2 d = _secondPressPos - _firstPressPos;
    float len = d.Length();
    // A movement of (3, 4) gives (0.6, 0.8); a tap that hardly moved gives zero, avoiding a
    // division by zero.
    _currentSwipe = len > 1e-5f ? d / len : Vec2{};
    Log::DebugFormat("%g///%g", static_cast<double>(_currentSwipe.x), static_cast<double>(_currentSwipe.y));
  }
}

}  // namespace sky
