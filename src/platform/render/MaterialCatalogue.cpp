#include "platform/render/MaterialCatalogue.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/io/Assets.h"
#include "platform/render/MaterialLibrary.h"

namespace sky {
namespace {

Color ReadColor(const nlohmann::json& j, const char* key, Color fallback) {
  if (!j.contains(key)) return fallback;
  const auto& a = j.at(key);
  if (!a.is_array() || a.size() < 3) throw std::runtime_error(std::string(key) + " must be [r, g, b(, a)]");
  return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a.size() > 3 ? a[3].get<float>() : 1.0f};
}

ShaderKind ReadShader(const nlohmann::json& j) {
  if (!j.contains("shader")) return ShaderKind::Standard;
  const std::string name = j.at("shader").get<std::string>();
  if (name == "standard") return ShaderKind::Standard;
  if (name == "unlit") return ShaderKind::Unlit;
  if (name == "additive") return ShaderKind::Additive;
  throw std::runtime_error("shader must be \"standard\", \"unlit\" or \"additive\", not \"" + name + "\"");
}

}  // namespace

bool MaterialCatalogue::LoadFromText(const std::string& text, const std::string& source, std::string* error) {
  try {
    nlohmann::json doc = nlohmann::json::parse(text);
    for (const auto& entry : doc.at("materials")) {
      Material m(entry.at("name").get<std::string>(), ReadShader(entry));
      m.color = ReadColor(entry, "color", Color::White());
      m.emissionColor = ReadColor(entry, "emission", Color::Black());
      if (entry.contains("texture")) m.SetMainTexture(entry.at("texture").get<std::string>());
      if (entry.contains("emissionMap")) m.SetTexture(Material::kEmissionMap, entry.at("emissionMap").get<std::string>());
      MaterialLibrary::Define(m);
    }
    return true;
  } catch (const std::exception& e) {
    std::string message = source + ": " + e.what();
    Log::Format("materials not loaded: %s", message.c_str());
    if (error) *error = message;
    return false;
  }
}

bool MaterialCatalogue::Load(const std::string& assetName) {
  std::string error;
  std::optional<std::string> text = Assets::ReadText(assetName, &error);
  if (!text) {
    Log::Format("materials not loaded: %s: %s", assetName.c_str(), error.c_str());
    return false;
  }
  return LoadFromText(*text, assetName);
}

}  // namespace sky
