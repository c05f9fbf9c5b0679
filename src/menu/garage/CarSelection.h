#pragma once

#include <string>

namespace sky {

// The race car's selection: GlobalSettings' selected id and model name, and their
// persistent copies under the preference keys "selectedCarId" and "selectedCarName".
class CarSelection {
 public:
  static constexpr const char* kIdKey = "selectedCarId";
  static constexpr const char* kNameKey = "selectedCarName";

  // A selection was ever stored ("selectedCarId" exists).
  static bool Stored();
  // Stores both keys and sets both settings.
  static void Select(int id, const std::string& modelName);
  // The stored id (else 0) and the stored name (when there is one) into the settings.
  static void Restore();
};

}  // namespace sky
