/*
 * Adds up frame time and stops once 15 seconds are reached.
 */
#include "race/player/CarControl.h"

namespace sky {

void CarControl::OnFrame() {
  if (time_ < 15.0f) time_ += time().deltaTime;
}

}  // namespace sky
