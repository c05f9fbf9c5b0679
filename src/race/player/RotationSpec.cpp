/*
 * Passes the request on to the referenced car, or does nothing without one.
 */
#include "race/player/RotationSpec.h"

#include "race/player/Car.h"

namespace sky {

void RotationSpec::SetRotationCar() {
  if (Car* car = _player.get()) car->RotationPlayer();
}

}  // namespace sky
