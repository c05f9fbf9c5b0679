#pragma once

#include <string>

namespace sky {

// Defines the authored materials of assets/materials.json in the MaterialLibrary.
// A missing or damaged file is logged and leaves the library as it was.
class MaterialCatalogue {
 public:
  static bool Load(const std::string& assetName = "materials.json");
  static bool LoadFromText(const std::string& text, const std::string& source, std::string* error = nullptr);
};

}  // namespace sky
