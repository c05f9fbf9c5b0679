/*
 * Runs a coroutine that calls Step, waits a second and repeats, changing a renderer's material and
 * emission map; a second component logs each skin's availability.
 */
#include "menu/garage/SkinChanger.h"

#include "platform/log/Log.h"
#include "platform/render/MaterialLibrary.h"

namespace sky {

void SkinChanger::OnStarted() { StartRoutine(ChangeMaterial(), "ChangeMaterial"); }

void SkinChanger::Step() {
  ++count;
  if (count % 5 == 0) {
    ++secCount;
    ++view;
  }
  // With two materials, `view` becomes 1 at count 5, then 2 at count 10, which wraps to 0.
  if (view >= static_cast<int>(_baseMat.size())) view = 0;
  ++viewE;
  if (viewE >= static_cast<int>(_emissions.size())) viewE = 0;
  MeshRenderer* renderer = _mr.get();
  if (!renderer || _baseMat.empty()) return;
  renderer->SetSharedMaterial(&MaterialLibrary::Get(_baseMat[static_cast<size_t>(view)]));
  // Set after the material swap, so it lands on the new material.
  if (!_emissions.empty()) renderer->material().SetTexture("_EmissionMap", _emissions[static_cast<size_t>(viewE)]);
}

Routine SkinChanger::ChangeMaterial() {
  for (;;) {
    Step();
    co_await WaitSeconds{1.0f};
  }
}

void ToolsDataBase::OnStarted() {
  if (!_textureBase) return;
  for (const SkinsDataBase& skin : _textureBase->_bdSkinsBase) {
    Log::Line(skin._methodGive != SkinsDataBase::MethodGive::_buy ? "Доступен за ивент" : "Доступен к покупке");
  }
}

}  // namespace sky
