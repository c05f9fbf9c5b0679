/*
 * Keeps one heap-allocated Material per name in a map shared by the whole process. Get and Define
 * both go through Find, so a name has one object, created when first needed.
 */
#include "platform/render/MaterialLibrary.h"

namespace sky {

std::map<std::string, std::unique_ptr<Material>, std::less<>>& MaterialLibrary::Materials() {
  static std::map<std::string, std::unique_ptr<Material>, std::less<>> materials;
  return materials;
}

Material& MaterialLibrary::Get(std::string_view name) {
  if (Material* m = Find(name)) return *m;
  auto owned = std::make_unique<Material>(std::string(name));
  Material& ref = *owned;
  Materials().emplace(std::string(name), std::move(owned));
  return ref;
}

Material& MaterialLibrary::Define(const Material& material) {
  Material& stored = Get(material.name());
  // Assigning into the existing object keeps its address, so pointers handed out earlier see the
  // new definition.
  stored = material;
  return stored;
}

Material* MaterialLibrary::Find(std::string_view name) {
  auto& materials = Materials();
  auto it = materials.find(name);
  return it == materials.end() ? nullptr : it->second.get();
}

void MaterialLibrary::Clear() { Materials().clear(); }

}  // namespace sky
