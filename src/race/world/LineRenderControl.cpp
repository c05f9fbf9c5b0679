/*
 * Turns the distance to the target into both the line's length and the texture's x scale, then
 * aims the node. A missing line or material is skipped on its own, and without a target everything
 * stays as it was.
 */
#include "race/world/LineRenderControl.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace sky {

void LineRenderControl::OnStarted() {
  lR = GetComponent<LineRenderer>();
  rend = GetComponent<Renderer>();
  // The second point must exist before the first frame writes it.
  if (lR && lR->positionCount() < 2) lR->SetPositionCount(2);
}

void LineRenderControl::OnFrame() {
  GameObject* aim = target.get();
  if (!aim) return;
  const Vec3 to = aim->transform().position();
  const float d = Vec3::Distance(transform().position(), to);
  if (lR) lR->SetPosition(1, {0.0f, 0.0f, d});
  if (mat) {
    mat->SetTextureScale(kDistanceTexture, {d, 1.0f});
    if (rend) rend->SetMaterial(mat);
  }
  // The second point lies on the local z axis, so this turn is what brings it onto the target.
  transform().LookAt(to);
}

}  // namespace sky
