/*
 * Follows the same rule with `_tl`: an idle button stays silent while the other one is held.
 */
#include "race/player/TurnRight.h"

#include "race/player/Car.h"
#include "race/player/TurnLeft.h"

namespace sky {

void TurnRight::OnFrame() {
  Car* c = car.get();
  if (!c) return;
  if (_pressed) {
    c->Turn(+1, true);
  } else if (_tl && _tl->_pressed) {
    // the left button steers
  } else {
    c->Turn(0, false);
  }
}

}  // namespace sky
