/*
 * Turns JSON text into Material objects and stores each one under its name in the MaterialLibrary.
 * Load fetches the asset's text and passes it to LoadFromText, which parses it, checks every entry
 * it reaches with ReadShader and ReadColor, and then defines the material. Bad input is signalled
 * by throwing, and LoadFromText turns the exception into a log line, an optional error text and a
 * false result.
 */
#include "platform/render/MaterialCatalogue.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/io/Assets.h"
#include "platform/io/JsonNumbers.h"
#include "platform/render/MaterialLibrary.h"

namespace sky {
namespace {

Color ReadColor(const nlohmann::json& j, const char* key, Color fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  const auto& a = j.at(key);
  // Alpha starts at 1, so a three-number colour is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  float c[4] = {0, 0, 0, 1};
  // The size limit also protects c, whose four elements are written by index in the loop.
  bool ok = a.is_array() && a.size() >= 3 && a.size() <= 4;
  for (size_t i = 0; ok && i < a.size(); ++i) {
    std::optional<float> v = JsonNumbers::Float(a[i]);
    // Values above 1 are accepted, up to 16. NaN fails the comparisons and is rejected.
    ok = v && *v >= 0.0f && *v <= 16.0f;
    if (ok) c[i] = *v;
  }
  if (!ok) throw std::runtime_error(where + "." + key + ": must be [r, g, b(, a)] of numbers from 0 to 16");
  return {c[0], c[1], c[2], c[3]};
}

ShaderKind ReadShader(const nlohmann::json& j, const std::string& where) {
  if (!j.contains("shader")) return ShaderKind::Standard;
  const nlohmann::json& shader = j["shader"];
  // A value that is not a string becomes an empty name, matches no kind and so reaches the throw,
  // where dump() shows it as JSON.
  const std::string name = shader.is_string() ? shader.get<std::string>() : std::string();
  if (name == "standard") return ShaderKind::Standard;
  if (name == "unlit") return ShaderKind::Unlit;
  if (name == "additive") return ShaderKind::Additive;
  throw std::runtime_error(where + ".shader: must be \"standard\", \"unlit\" or \"additive\", not " + shader.dump());
}

}  // namespace

bool MaterialCatalogue::LoadFromText(const std::string& text, const std::string& source, std::string* error) {
  try {
    std::string why;
    std::optional<nlohmann::json> doc = JsonNumbers::Parse(text, why);
    if (!doc) throw std::runtime_error(why);
    if (!doc->is_object() || !doc->contains("materials") || !(*doc)["materials"].is_array()) {
      throw std::runtime_error("expected an object with a \"materials\" array");
    }
    const nlohmann::json& list = (*doc)["materials"];
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& entry = list[i];
      std::string where = "materials[" + std::to_string(i) + "]";
      // On a const json, operator[] needs the key to exist, so contains must be tested first.
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        throw std::runtime_error(where + ": needs a name");
      }
      Material m(entry["name"].get<std::string>(), ReadShader(entry, where));
      m.color = ReadColor(entry, "color", Color::White(), where);
      m.emissionColor = ReadColor(entry, "emission", Color::Black(), where);
      if (entry.contains("texture")) {
        if (!entry["texture"].is_string()) throw std::runtime_error(where + ".texture: must be a texture name");
        m.SetMainTexture(entry["texture"].get<std::string>());
      }
      if (entry.contains("emissionMap")) {
        if (!entry["emissionMap"].is_string()) throw std::runtime_error(where + ".emissionMap: must be a texture name");
        m.SetTexture(Material::kEmissionMap, entry["emissionMap"].get<std::string>());
      }
      // The library keeps a copy. When two entries share a name, the later one overwrites the
      // earlier one in place.
      MaterialLibrary::Define(m);
    }
    return true;
  } catch (const std::exception& e) {
    // Joins the source to the failing path, as in "materials.json: materials[2].shader: must be
    // ...".
    std::string message = source + ": " + e.what();
    Log::Warning("materials not loaded: %s", message.c_str());
    if (error) *error = message;
    return false;
  }
}

bool MaterialCatalogue::Load(const std::string& assetName) {
  std::string error;
  std::optional<std::string> text = Assets::ReadText(assetName, &error);
  if (!text) {
    Log::Warning("materials not loaded: %s: %s", assetName.c_str(), error.c_str());
    return false;
  }
  return LoadFromText(*text, assetName);
}

}  // namespace sky
