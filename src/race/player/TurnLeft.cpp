/*
 * Sends the zero turn only when `_tr` is not held either, so this idle button does not cancel the
 * other's turn.
 */
#include "race/player/TurnLeft.h"

#include "race/player/Car.h"
#include "race/player/TurnRight.h"

namespace sky {

void TurnLeft::OnFrame() {
  Car* c = car.get();
  if (!c) return;
  if (_pressed) {
    c->Turn(-1, true);
  } else if (_tr && _tr->_pressed) {
    // the right button steers
  } else {
    c->Turn(0, false);
  }
}

}  // namespace sky
