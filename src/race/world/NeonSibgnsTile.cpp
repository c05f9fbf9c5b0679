/*
 * Blinks through a routine that shows one offset, waits, and starts its own successor, so it runs
 * without a loop or a frame method.
 */
#include "race/world/NeonSibgnsTile.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

void NeonSibgnsTile::OnStarted() {
  _Render = GetComponent<MeshRenderer>();
  if (!_Render) {
    Log::Format("NeonSibgnsTile: \"%s\" has no mesh renderer", gameObject().name().c_str());
    return;
  }
  // Must be set before the routine starts, which uses `_mat` without a check.
  _mat = &_Render->material();
  StartRoutine(ChangeNeon(), "ChangeNeon");
}

Routine NeonSibgnsTile::ChangeNeon() {
  index = index == 0 ? 1 : 0;
  _mat->SetMainTextureOffset({tile[static_cast<size_t>(index)], 1.0f});
  co_await WaitSeconds{timer};
  StartRoutine(ChangeNeon(), "ChangeNeon");
}

}  // namespace sky
