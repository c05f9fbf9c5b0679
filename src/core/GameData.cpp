/*
 * Fills one process-wide set of catalogues on first use and hands out that same object afterwards;
 * a failed first load leaves it unloaded, so the next request tries again.
 */
#include "core/GameData.h"

#include "core/CatalogueLoader.h"
#include "core/DataError.h"
#include "platform/log/Log.h"

namespace sky {

GameData& GameData::Storage() {
  static GameData data;
  return data;
}

bool& GameData::Loaded() {
  static bool loaded = false;
  return loaded;
}

GameData& GameData::Instance() {
  if (!Loaded()) {
    std::string error;
    if (!Reload(&error)) throw DataError(error);
  }
  return Storage();
}

GameData* GameData::TryInstance() {
  try {
    return &Instance();
  } catch (const std::exception&) {
    return nullptr;  // the reason is in the log
  }
}

bool GameData::Reload(std::string* error) {
  // Loading into a local object keeps a half-read catalogue out of Storage, which is replaced only
  // after LoadAll returns.
  GameData fresh;
  try {
    CatalogueLoader::LoadAll(fresh);
  } catch (const std::exception& e) {
    Log::Warning("game data not loaded: %s", e.what());
    if (error) *error = e.what();
    return false;
  }
  Storage() = std::move(fresh);
  Loaded() = true;
  return true;
}

}  // namespace sky
