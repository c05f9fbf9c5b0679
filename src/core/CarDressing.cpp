/*
 * Picks one skin and one decal for a car from the catalogue entries and puts them on a mesh
 * renderer found in its model.
 */
#include "core/CarDressing.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace sky {
namespace {

// Counts the dressed entries instead of stopping at the first, so two dressed items fall back to
// the car's first entry just as none does. Returns null when the car has no entry.
template <class Entry>
const Entry* FindDressed(const std::vector<Entry>& entries, int carId, const char* what) {
  const Entry* dressed = nullptr;
  const Entry* first = nullptr;
  int count = 0;
  for (const Entry& e : entries) {
    if (e._CarIdentifier != carId) continue;
    if (!first) first = &e;
    if (e._isDressed) {
      dressed = &e;
      ++count;
    }
  }
  if (count == 1) return dressed;
  if (first) {
    Log::Format("CarDressing: car %d has %d dressed %ss; wearing its first %s", carId, count, what, what);
  } else {
    Log::Format("CarDressing: car %d has no %s", carId, what);
  }
  return first;
}

}  // namespace

void CarDressing::Dress(GameObject& model, int carId, const std::vector<SkinsDataBase>* skins,
                        const std::vector<DecalsDataBase>* decals) {
  MeshRenderer* renderer = model.GetComponentInChildren<MeshRenderer>(true);
  if (!renderer) {
    Log::Format("CarDressing: car %s has no mesh renderer to dress", model.name().c_str());
    return;
  }
  if (const SkinsDataBase* skin = skins ? FindDressed(*skins, carId, "skin") : nullptr) {
    renderer->SetSharedMaterial(&MaterialLibrary::Get(skin->_skinBase));
  }
  if (const DecalsDataBase* decal = decals ? FindDressed(*decals, carId, "decal") : nullptr) {
    // The skin has to go on first: a body material replaced after this step would take the
    // emission map with it.
    renderer->material().SetTexture("_EmissionMap", decal->_skinEmissionTexture);
  }
}

}  // namespace sky
