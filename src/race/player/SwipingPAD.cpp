/*
 * Turns touches inside a cached screen rectangle into Vertical commands for the car, judged
 * against where a touch began. The pointer events open and close the drag, and outside a drag the
 * car gets 0 every frame. The frame-rate routine runs independently of this, and only when its
 * setting is on.
 */
#include "race/player/SwipingPAD.h"

#include <cstdio>

#include "core/GlobalSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "race/player/Car.h"

namespace sky {

void SwipingPAD::CaptureRect() {
  if (const UiRect* rect = GetComponent<UiRect>()) _rect = rect->ScreenRect();
  // Recorded even without a UiRect, so OnFrame does not try again until the screen size changes.
  rectScreenSize_ = UiSystem::ScreenSize();
}

void SwipingPAD::OnStarted() {
  CaptureRect();
  if (!_player.get()) {
    if (GameObject* player = engine().FindWithTag("Player")) _player = &player->transform();
  }
  if (GlobalSettings::_FPS) {
    StartRoutine(FPS_counter(), "FPS_counter");
  } else if (_fps) {
    _fps->gameObject().SetActive(false);
  }
}

void SwipingPAD::OnFrame() {
  Car* car = _car.get();
  if (!car) return;
  // A resized window moves the pad on the screen.
  if (UiSystem::ScreenSize() != rectScreenSize_) CaptureRect();
  if (!_isDragging) {
    car->Vertical(0);
    return;
  }
  for (const Touch& touch : engine().input().touches()) {
    if (!_rect.Contains(touch.position)) continue;
    if (touch.phase == TouchPhase::Began) startPos = {touch.position.x, touch.position.y, 0.0f};
    if (touch.phase == TouchPhase::Ended) car->Vertical(0);
    // A start at y 200 and a touch now at 150 give -1. At equal heights neither branch runs and no
    // new direction is sent.
    if (startPos.y > touch.position.y) {
      _vec2 = -1;
      car->Vertical(-1);
    }
    if (startPos.y < touch.position.y) {
      _vec2 = 1;
      car->Vertical(1);
    }
  }
}

Routine SwipingPAD::FPS_counter() {
  // The read-out refreshes once a second; the text lives in a fixed buffer, so no frame allocates.
  float dt = time().deltaTime;
  // A frame time of 0.02 prints 50; a zero one prints 0 instead of dividing by it.
  std::snprintf(fpsText_, sizeof fpsText_, "FPS: %.0f", dt > 0.0f ? 1.0f / dt : 0.0f);
  if (_fps) _fps->SetText(fpsText_);
  co_await WaitSeconds{1.0f};
  StartRoutine(FPS_counter(), "FPS_counter");
}

}  // namespace sky
