#pragma once

#include "platform/engine/Engine.h"
#include "platform/math/Vec3.h"
#include "platform/ui/Rect.h"

namespace sky {

class CameraRotation;

// The garage's touch area: a one-finger horizontal swipe turns the pivot (8 degrees per
// second per unit of direction) and remembers its direction for the auto-turn; a
// two-finger pinch moves the camera along its view.
class SwipingControl : public Component {
 public:
  static constexpr float kTurnRate = 8.0f;

  Rect _rect;                  // screen rectangle of the area, taken when it starts
  Vec3 startPos;
  bool _isDragging = false;
  int _vec = 0;
  NodeRef _cam;                // the garage camera's node
  CameraRotation* _camRot = nullptr;
  NodeRef _pivot;
  float oldTouchDistance = 0.0f, currentTouchDistance = 0.0f;
  float zoomLevel = 0.0f, zoomPosition = 0.0f;
  float _distance = 1.5f;
  float _sens = 2.0f;
  Vec3 _rest;                  // the camera's local position at zoom 0, taken when it starts

  void OnStarted() override;
  void OnFrame() override;
  void OnPointerPressed(const PointerEvent& e) override;
  void OnPointerReleased(const PointerEvent& e) override;

  void Zoom(float deltaMagnitudeDiff, float speed);
  void RotationPivot(int vector);
};

// Keeps the garage view turning in the direction of the last swipe and applies the
// mouse-wheel zoom.
class CameraRotation : public Component {
 public:
  NodeRef defultCamera;   // the main camera's node
  NodeRef TargetObject;   // turned and zoomed around
  bool flag = true;
  float _camspeed = 20.0f;
  SwipingControl* _sp = nullptr;
  float zoomLevel = 0.0f, zoomPosition = 0.0f;
  float _distance = 1.5f;
  float _sens = 2.0f;
  Vec3 _rest;

  void OnStarted() override;
  void OnFrame() override;
  void OnLateFrame() override;
};

// Moves `current` toward `target` by at most `maxStep`.
float MoveTowards(float current, float target, float maxStep);

}  // namespace sky
