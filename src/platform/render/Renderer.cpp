/*
 * Switches a renderer between a shared material and its own copy, and tests its bounds against the
 * registered cameras.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace sky {

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(Material* m) {
  // Handing back the own copy must change nothing, since the reset below would destroy the very
  // material m points to.
  if (own_ && m == own_.get()) return;
  own_.reset();
  shared_ = m;
}

Material& Renderer::material() {
  if (!own_) {
    own_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>("Default");
    own_->SetName(own_->name() + " (Instance)");
  }
  return *own_;
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  Bounds b = bounds();
  for (const Camera* cam : RenderRegistry::cameras()) {
    if (cam->isActiveAndEnabled() && cam->CanSee(b)) return true;
  }
  return false;
}

}  // namespace sky
