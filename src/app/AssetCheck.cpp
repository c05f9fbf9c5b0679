/*
 * Loads the game's authored data, quality levels, materials and interface texts in turn, stopping
 * at the first that fails and leaving its message in the caller's string.
 */
#include "app/AssetCheck.h"

#include <optional>

#include "app/Language.h"
#include "core/GameData.h"
#include "platform/io/Assets.h"
#include "platform/render/MaterialCatalogue.h"
#include "platform/render/QualitySettings.h"

namespace sky {

namespace {

std::optional<std::string> Read(const char* file, std::string& error) {
  std::string why;
  std::optional<std::string> text = Assets::ReadText(file, &why);
  if (!text) error = std::string(file) + ": cannot be read: " + why;
  return text;
}

}  // namespace

bool CheckAssets(std::string& error) {
  if (!GameData::Reload(&error)) return false;
  std::optional<std::string> quality = Read("quality.json", error);
  // The short circuit keeps the loader from running on a file that could not be read, so the
  // message from Read stands.
  if (!quality || !QualitySettings::LoadFromJson(*quality, &error)) return false;
  std::optional<std::string> materials = Read("materials.json", error);
  if (!materials || !MaterialCatalogue::LoadFromText(*materials, "materials.json", &error)) return false;
  std::optional<std::string> texts = Read("languages.json", error);
  Language language;
  // The parsed Language is dropped on return; here the texts are only checked.
  return texts && Language::Parse(*texts, "languages.json", language, error);
}

}  // namespace sky
