#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/math/Color.h"
#include "platform/render/Mat4.h"

namespace sky {

enum class CameraClear { Skybox, SolidColor, DepthOnly };

// A view of the scene from its node (looking along the node's forward, +z).
// The screen is DisplaySettings' drawable size; screen points have their origin bottom-left.
class Camera : public Component {
 public:
  Camera() = default;
  ~Camera() override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.02f, 0.01f, 0.05f, 1.0f};
  // The camera's post-processing switch (bloom; the quality level may still turn bloom off).
  bool postProcessing = true;
  // Cameras draw in increasing depth; a later one draws over an earlier one.
  float depth = 0.0f;

  // The enabled camera on an active object tagged "MainCamera" (the first one), or nullptr.
  static Camera* main();

  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  // Whether any part of the box lies inside the view volume (a conservative test).
  bool CanSee(const Bounds& worldBounds) const;
  // Pixels from the bottom-left; z is the distance in front of the camera (negative behind).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // Direction through a screen point (pixels), from the camera's position.
  Vec3 ScreenPointToDirection(const Vec3& screen) const;
};

}  // namespace sky
