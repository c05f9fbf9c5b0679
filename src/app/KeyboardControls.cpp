#include "app/KeyboardControls.h"

#include "platform/ui/UiRect.h"
#include "race/player/SwipingPAD.h"
#include "race/player/TurnLeft.h"
#include "race/player/TurnRight.h"

namespace sky {

void KeyboardControls::OnFrame() {
  Input& input = engine().input();
  FollowTurnKeys(input);
  FollowPadKeys(input);
}

void KeyboardControls::FollowTurnKeys(const Input& input) {
  // Only key transitions change the buttons, so a pointer holding a button is left alone.
  if (left) {
    if (input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::A)) left->_pressed = true;
    if ((input.GetKeyUp(Key::Left) || input.GetKeyUp(Key::A)) && !input.GetKey(Key::Left) && !input.GetKey(Key::A)) {
      left->_pressed = false;
    }
  }
  if (right) {
    if (input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::D)) right->_pressed = true;
    if ((input.GetKeyUp(Key::Right) || input.GetKeyUp(Key::D)) && !input.GetKey(Key::Right) && !input.GetKey(Key::D)) {
      right->_pressed = false;
    }
  }
}

void KeyboardControls::FollowPadKeys(Input& input) {
  if (!pad) return;
  // "Vertical" holds the up/down keys and a gamepad stick; past half way it drags the pad.
  float axis = input.GetAxis("Vertical");
  int wanted = axis > 0.5f ? 1 : (axis < -0.5f ? -1 : 0);
  if (wanted == padDirection_) {
    if (padDirection_ != 0 && !padMoved_) {
      // The second frame of a key press drags the finger away from where it began.
      input.QueueTouch(kPadFinger, TouchPhase::Moved, padStart_ + Vec2{0.0f, kDragPixels * static_cast<float>(padDirection_)});
      padMoved_ = true;
    }
    return;
  }
  if (padDirection_ != 0) input.QueueTouch(kPadFinger, TouchPhase::Ended, padStart_);
  padDirection_ = wanted;
  padMoved_ = false;
  if (wanted == 0) return;
  const UiRect* rect = pad->GetComponent<UiRect>();
  if (!rect) return;
  padStart_ = rect->ScreenRect().center();
  input.QueueTouch(kPadFinger, TouchPhase::Began, padStart_);
}

}  // namespace sky
