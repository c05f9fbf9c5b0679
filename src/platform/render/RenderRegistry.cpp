/*
 * Each accessor owns a function-local static list, created empty on first use, so registration
 * does not depend on the initialisation order of source files.
 */
#include "platform/render/RenderRegistry.h"

namespace sky {

std::vector<Camera*>& RenderRegistry::cameras() {
  static std::vector<Camera*> list;
  return list;
}
std::vector<MeshRenderer*>& RenderRegistry::meshRenderers() {
  static std::vector<MeshRenderer*> list;
  return list;
}
std::vector<LineRenderer*>& RenderRegistry::lineRenderers() {
  static std::vector<LineRenderer*> list;
  return list;
}
std::vector<ParticleEffect*>& RenderRegistry::particleEffects() {
  static std::vector<ParticleEffect*> list;
  return list;
}

}  // namespace sky
