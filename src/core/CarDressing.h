#pragma once

#include <vector>

#include "core/TextureBase.h"

namespace sky {

class GameObject;

// Puts a car's dressed skin (the body material) and dressed decal (the emission map of the
// body's own material) on a model of it, as the race and the garage show it. A car without
// exactly one dressed item of a kind wears its first item of that kind (logged).
class CarDressing {
 public:
  static void Dress(GameObject& model, int carId, const TextureBase& textures) {
    Dress(model, carId, &textures._bdSkinsBase, &textures._bdDecalBase);
  }
  // Either list may be absent (null): that kind is left as the model has it.
  static void Dress(GameObject& model, int carId, const std::vector<SkinsDataBase>* skins,
                    const std::vector<DecalsDataBase>* decals);
};

}  // namespace sky
