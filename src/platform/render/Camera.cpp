/*
 * Lists cameras in RenderRegistry while they are enabled and converts between world space, clip
 * space and screen pixels. The matrices are rebuilt from the node and the public fields on each
 * call, so a change to either shows at once. CanSee tests in clip space, while the two screen
 * methods are opposite mappings between a point and a pixel.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Node.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderRegistry.h"

namespace sky {

// The registry holds plain pointers, so a destroyed camera must not stay listed.
Camera::~Camera() { RenderRegistry::Remove(RenderRegistry::cameras(), this); }

void Camera::OnEnabled() { RenderRegistry::Add(RenderRegistry::cameras(), this); }
void Camera::OnDisabled() { RenderRegistry::Remove(RenderRegistry::cameras(), this); }
void Camera::OnDestroyed() { RenderRegistry::Remove(RenderRegistry::cameras(), this); }

Camera* Camera::main() {
  for (Camera* c : RenderRegistry::cameras()) {
    // An object already marked for destruction is passed over even while it still counts as
    // active.
    if (c->isActiveAndEnabled() && !c->gameObject().destroyRequested() && c->gameObject().CompareTag("MainCamera")) {
      return c;
    }
  }
  return nullptr;
}

float Camera::aspect() const { return DisplaySettings::aspect(); }

Mat4 Camera::viewMatrix() const {
  const Node& n = transform();
  return Mat4::View(n.position(), n.rotation());
}

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

bool Camera::CanSee(const Bounds& b) const {
  Mat4 vp = viewProjection();
  // Outcodes per clip plane: the box is out when all 8 corners are out of one plane.
  int allOut[6] = {1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the corner: i = 5 takes +x, -y, +z.
    Vec3 p{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x), b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
           b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
    float x = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
    float y = vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3);
    float z = vp.at(2, 0) * p.x + vp.at(2, 1) * p.y + vp.at(2, 2) * p.z + vp.at(2, 3);
    float w = vp.ClipW(p);
    // Comparing with w instead of dividing by it keeps the test valid for corners behind the
    // camera, where w is not positive.
    const bool out[6] = {x < -w, x > w, y < -w, y > w, z < -w, z > w};
    for (int k = 0; k < 6; ++k) allOut[k] &= out[k] ? 1 : 0;
  }
  for (int k = 0; k < 6; ++k) {
    // Being out of different planes is not enough to reject, so a box near a frustum corner may
    // pass although no part of it is visible.
    if (allOut[k]) return false;
  }
  return true;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Mat4 view = viewMatrix();
  Vec3 eye = view.MultiplyPoint(world);
  Mat4 proj = projectionMatrix();
  float w = proj.ClipW(eye);
  float x = proj.at(0, 0) * eye.x + proj.at(0, 2) * eye.z;
  float y = proj.at(1, 1) * eye.y + proj.at(1, 2) * eye.z;
  // A point in the camera's own plane has w = 0 and maps to the screen centre instead of dividing
  // by zero.
  float ndcX = w != 0.0f ? x / w : 0.0f;
  float ndcY = w != 0.0f ? y / w : 0.0f;
  // Maps -1..1 to pixels: ndcX 0.5 on a 1920 wide screen gives 0.75 * 1920 = 1440. Eye space looks
  // along -z, hence the negated depth.
  return {(ndcX * 0.5f + 0.5f) * static_cast<float>(DisplaySettings::screenWidth),
          (ndcY * 0.5f + 0.5f) * static_cast<float>(DisplaySettings::screenHeight), -eye.z};
}

Vec3 Camera::ScreenPointToDirection(const Vec3& screen) const {
  float ndcX = screen.x / static_cast<float>(DisplaySettings::screenWidth) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(DisplaySettings::screenHeight) * 2.0f - 1.0f;
  // t is half the view's height at distance 1, about 0.577 for 60 degrees; aspect() widens it for
  // x. The local z is +1 because the node looks along +z, unlike eye space. The screen point's z
  // is not used.
  float t = std::tan(fieldOfView * mathf::kDeg2Rad * 0.5f);
  Vec3 local{ndcX * t * aspect(), ndcY * t, 1.0f};
  return transform().TransformDirection(local).Normalized();
}

}  // namespace sky
