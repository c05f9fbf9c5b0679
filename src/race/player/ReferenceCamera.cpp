/*
 * An instance that finds `_camera` already set destroys its own object; otherwise it claims the
 * slot. Each physics step then covers a fraction of the remaining gap to the pivot.
 */
#include "race/player/ReferenceCamera.h"

namespace sky {

void ReferenceCamera::OnCreated() {
  if (_camera) {
    engine().Destroy(&gameObject());
    return;
  }
  _camera = this;
}

void ReferenceCamera::OnStarted() { player = engine().FindWithTag("Player"); }

void ReferenceCamera::OnPhysicsStep() {
  Node* p = pivot.get();
  if (!p) return;
  const Vec3& o = defaultCamera.cameraOffset;
  Vec3 target = p->position() + p->forward() * o.z + p->up() * o.y + p->right() * o.x;
  // The clamp keeps a large damping from overshooting the target; damping 5 with a 0.02 step gives
  // 0.1.
  float k = mathf::Clamp01(defaultCamera.Damping * time().fixedDeltaTime);
  Node& self = transform();
  Vec3 current = self.position();
  self.SetPosition(current + (target - current) * k);
  self.SetRotation(Quat::Lerp(self.rotation(), p->rotation(), k));
}

}  // namespace sky
