/*
 * Remembers for each car which skin and decal it wears, under one preference key per car and kind,
 * and turns that choice back into the dressed flags of the catalogue lists.
 */
#include "core/DressingStore.h"

#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/io/PreferenceStore.h"

namespace sky {
namespace {

std::string KeyOf(const char* prefix, int carId) { return prefix + std::to_string(carId); }

template <class Entry>
void RestoreList(std::vector<Entry>& entries, const char* prefix) {
  std::set<int> cars;
  for (const Entry& e : entries) cars.insert(e._CarIdentifier);
  for (int car : cars) {
    std::string key = KeyOf(prefix, car);
    if (!PreferenceStore::HasKey(key)) continue;
    int stored = PreferenceStore::GetInt(key, -1);
    bool known = false;
    // The stored id must belong to a received entry of this car; otherwise the loop below would
    // clear its flags and dress nothing.
    for (const Entry& e : entries) known |= e._CarIdentifier == car && e._skinId == stored && e._isRecieved;
    if (!known) {
      Log::Format("DressingStore: %s names no received item of car %d; kept as authored", key.c_str(), car);
      continue;
    }
    for (Entry& e : entries) {
      // Rewrites the flag of each entry of the car, so the authored choice is cleared: with ids 0,
      // 1, 2 and 1 stored, only id 1 ends up dressed.
      if (e._CarIdentifier == car) e._isDressed = e._skinId == stored;
    }
  }
}

}  // namespace

void DressingStore::StoreSkin(int carId, int skinId) { PreferenceStore::SetInt(KeyOf(kSkinKey, carId), skinId); }

void DressingStore::StoreDecal(int carId, int skinId) { PreferenceStore::SetInt(KeyOf(kDecalKey, carId), skinId); }

void DressingStore::Restore(TextureBase& textures) {
  RestoreList(textures._bdSkinsBase, kSkinKey);
  RestoreList(textures._bdDecalBase, kDecalKey);
}

}  // namespace sky
