/*
 * Scales the rate by the frame time, so the spin does not depend on the frame rate.
 */
#include "race/world/AutoRotate.h"

namespace sky {

void AutoRotate::OnFrame() {
  const Vec3 rate{RotateOnX ? Speed : 0.0f, RotateOnY ? Speed : 0.0f, RotateOnZ ? Speed : 0.0f};
  transform().Rotate(rate * time().deltaTime);
}

}  // namespace sky
