/*
 * Keeps the selected car in two places, preferences and GlobalSettings. Select writes both, and
 * Restore copies the stored values back into the settings.
 */
#include "menu/garage/CarSelection.h"

#include "core/GlobalSettings.h"
#include "platform/io/PreferenceStore.h"

namespace sky {

bool CarSelection::Stored() { return PreferenceStore::HasKey(kIdKey); }

void CarSelection::Select(int id, const std::string& modelName) {
  PreferenceStore::SetInt(kIdKey, id);
  PreferenceStore::SetString(kNameKey, modelName);
  GlobalSettings::_playerSelectedCar = id;
  GlobalSettings::_CarNameSelected = modelName;
}

void CarSelection::Restore() {
  GlobalSettings::_playerSelectedCar = PreferenceStore::HasKey(kIdKey) ? PreferenceStore::GetInt(kIdKey) : 0;
  // Without a stored name the current one stays, whereas a missing id becomes 0.
  if (PreferenceStore::HasKey(kNameKey)) GlobalSettings::_CarNameSelected = PreferenceStore::GetString(kNameKey);
}

}  // namespace sky
