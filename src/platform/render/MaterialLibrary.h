#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Material.h"

namespace sky {

// Shared materials by name, kept for the process (like material assets: skins, signs, skies).
// Pointers stay valid until Clear().
class MaterialLibrary {
 public:
  // The material of that name, made (white, Standard) on first request.
  static Material& Get(std::string_view name);
  // Defines (or redefines in place) a material; returns the stored one.
  static Material& Define(const Material& material);
  static Material* Find(std::string_view name);
  // Drops every material; only for tests between cases (renderers must not hold them).
  static void Clear();

 private:
  static std::map<std::string, std::unique_ptr<Material>, std::less<>>& Materials();
};

}  // namespace sky
