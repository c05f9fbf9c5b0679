/*
 * Turns and zooms the garage view from touches and the mouse wheel. SwipingControl handles touches
 * inside its rectangle while pressed, and leaves the last swipe direction in `_vec`, which
 * CameraRotation reads to keep turning. A touch that begins disables CameraRotation and a
 * stationary one enables it. Both components ease `zoomPosition` toward a clamped `zoomLevel` and
 * place the camera from the rest position taken at start.
 */
#include "menu/garage/SwipingControl.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/UiRect.h"

namespace sky {
namespace {

// The camera moves along its own view from where it rests in its parent (an arm that turns
// with the pivot), so the zoom never leaves the line toward the car.
void PlaceAlongView(Node* camera, const Vec3& rest, float zoom) {
  if (!camera) return;
  // The offset is added to the rest position, not the current one, so repeated calls do not pile
  // up.
  camera->SetLocalPosition(rest + camera->localRotation() * Vec3::Forward() * zoom);
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Returns the target itself once it is within one step, so the value never overshoots: from 0
// toward 1 with a step of 0.25 it takes four calls.
float MoveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

void SwipingControl::OnStarted() {
  if (const UiRect* rect = GetComponent<UiRect>()) _rect = rect->ScreenRect();
  if (Node* cam = _cam.get()) _rest = cam->localPosition();
}

void SwipingControl::OnPointerPressed(const PointerEvent&) { _isDragging = true; }

void SwipingControl::OnPointerReleased(const PointerEvent&) { _isDragging = false; }

void SwipingControl::OnFrame() {
  if (!_isDragging) return;
  const Input& input = engine().input();
  for (const Touch& touch : input.touches()) {
    if (!_rect.Contains(touch.position)) continue;
    switch (touch.phase) {
      case TouchPhase::Began:
        startPos = {touch.position.x, touch.position.y, 0.0f};
        if (_camRot) _camRot->SetEnabled(false);
        break;
      case TouchPhase::Moved:
        Log::Line("move");
        if (input.touchCount() == 2) {
          const Touch& a = input.GetTouch(0);
          const Touch& b = input.GetTouch(1);
          // Subtracting each finger's last movement gives the distance between the fingers before
          // this move.
          oldTouchDistance = Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
          currentTouchDistance = Distance(a.position, b.position);
          Zoom(oldTouchDistance - currentTouchDistance, 0.0f);
        } else if (input.touchCount() == 1) {
          // `startPos` is set only when a touch begins, so the direction is judged from where the
          // finger landed, not from its last movement.
          if (startPos.x > touch.position.x) {
            _vec = -1;
            RotationPivot(-1);
          } else if (startPos.x < touch.position.x) {
            _vec = 1;
            RotationPivot(1);
          }
        }
        break;
      case TouchPhase::Stationary:
        Log::Line("stationary");
        if (_camRot) _camRot->SetEnabled(true);
        break;
      case TouchPhase::Ended:
        Log::Line("end");
        break;
      case TouchPhase::Canceled:
        break;
    }
  }
}

// `_distance` is both the upper limit and the speed per second: at 1.5 and a frame of 0.02 s the
// camera moves at most 0.03. It must not be below -1, or the clamp bounds would be reversed.
void SwipingControl::Zoom(float deltaMagnitudeDiff, float) {
  zoomLevel = std::clamp(zoomLevel + _sens * deltaMagnitudeDiff, -1.0f, _distance);
  zoomPosition = MoveTowards(zoomPosition, zoomLevel, _distance * engine().time().deltaTime);
  PlaceAlongView(_cam.get(), _rest, zoomPosition);
}

void SwipingControl::RotationPivot(int vector) {
  Node* pivot = _pivot.get();
  if (!pivot) return;
  Vec3 euler = pivot->eulerAngles();
  euler.y += static_cast<float>(vector) * kTurnRate * engine().time().deltaTime;
  pivot->SetEulerAngles(euler);
}

void CameraRotation::OnStarted() {
  if (Node* cam = defultCamera.get()) _rest = cam->localPosition();
}

void CameraRotation::OnFrame() {
  Node* target = TargetObject.get();
  if (!flag || !target || !_sp) return;
  Vec3 euler = target->eulerAngles();
  // The absolute value leaves the direction to `_vec` alone, and at 0, before any swipe, nothing
  // turns. With speed 20, `_vec` -1 and a 0.02 s frame the turn is -0.4 degrees.
  euler.y += std::fabs(_camspeed) * static_cast<float>(_sp->_vec) * engine().time().deltaTime;
  target->SetEulerAngles(euler);
}

void CameraRotation::OnLateFrame() {
  float wheel = engine().input().mouseScrollDelta().y;
  zoomLevel = std::clamp(zoomLevel + wheel * _sens, -1.0f, _distance);
  // Runs without wheel movement too, so the camera keeps gliding to the level set by an earlier
  // scroll.
  zoomPosition = MoveTowards(zoomPosition, zoomLevel, _distance * engine().time().deltaTime);
  PlaceAlongView(defultCamera.get(), _rest, zoomPosition);
}

}  // namespace sky
