#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Rect.h"

namespace sky {

class Car;
class Label;

// The swipe pad of the race screen: while a finger drags on it, flies the car up when the
// finger is above where it began and down when below. Also shows the frame-rate read-out.
class SwipingPAD : public Component {
 public:
  Ref<Car> _car;
  NodeRef _player;
  Rect _rect;
  bool _isDragging = false;
  Vec3 startPos;
  int _vec2 = 0;
  Label* _fps = nullptr;
  float _speed = 1.0f;

  void OnStarted() override;
  void OnFrame() override;
  void OnPointerPressed(const PointerEvent&) override { _isDragging = true; }
  void OnPointerReleased(const PointerEvent&) override { _isDragging = false; }

  Routine FPS_counter();

 private:
  void CaptureRect();
  char fpsText_[32] = {};
  Vec2 rectScreenSize_;  // the screen size `_rect` was taken for
};

}  // namespace sky
