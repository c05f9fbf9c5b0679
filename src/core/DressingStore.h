#pragma once

#include "core/TextureBase.h"

namespace sky {

// Keeps the dressed skin and decal of every car across restarts, in the preference store
// under "dressedSkin<car id>" and "dressedDecal<car id>" (the item's `_skinId`). The
// catalogue's flags stay the truth while the game runs; these keys only put the player's
// last choice back when a scene starts.
class DressingStore {
 public:
  static constexpr const char* kSkinKey = "dressedSkin";
  static constexpr const char* kDecalKey = "dressedDecal";

  static void StoreSkin(int carId, int skinId);
  static void StoreDecal(int carId, int skinId);
  // For every car with a stored choice that names a received item of that car: that item
  // becomes the car's only dressed one. A stored id without such an item changes nothing.
  static void Restore(TextureBase& textures);
};

}  // namespace sky
