/*
 * While started, sets the body's velocity along its forward axis each frame; a zero `MovZ` ends
 * that after one frame.
 */
#include "race/player/PlayerCarController.h"

#include "platform/physics/RigidBody.h"

namespace sky {

void PlayerCarController::OnFrame() {
  if (!_isStarted || !_rb) return;
  _rb->SetVelocity(_rb->transform().forward() * _delta);
  if (MovZ == 0.0f) _isStarted = !_isStarted;
}

}  // namespace sky
