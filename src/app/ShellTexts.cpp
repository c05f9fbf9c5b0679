/*
 * Looks up interface texts by index and gives the caller's fallback when the index is past the end
 * or the text is empty. Text and Part read the list in Translator::_translates, so they depend on
 * it being loaded; FromPackage does not use that list and reads and parses the languages file on
 * each call.
 */
#include "app/ShellTexts.h"

#include "app/Language.h"
#include "app/StartingMainGlobal.h"
#include "core/Translator.h"
#include "platform/io/PreferenceStore.h"
#include "platform/services/SystemInfo.h"
#include "platform/net/PackageReader.h"

namespace sky {

std::string ShellTexts::Text(size_t index, const char* fallback) {
  if (index < Translator::_translates.size() && !Translator::_translates[index].empty()) {
    return Translator::_translates[index];
  }
  return fallback;
}

std::string ShellTexts::FromPackage(size_t index, const char* fallback) {
  PackageReader::Result read = PackageReader::Read(PackageReader::LocationOf(StartingMainGlobal::kFileName));
  Language texts;
  std::string error;
  if (!read.ok || !Language::Parse(read.text, read.path, texts, error)) return fallback;
  std::string language = PreferenceStore::HasKey(StartingMainGlobal::kLanguageKey)
                             ? PreferenceStore::GetString(StartingMainGlobal::kLanguageKey)
                             : StartingMainGlobal::LanguageForSystem(SystemInfo::SystemLanguage());
  // Any language other than "RU", a stored one included, takes the English list.
  const std::vector<std::string>& list = language == "RU" ? texts.RU : texts.EN;
  return index < list.size() && !list[index].empty() ? list[index] : std::string(fallback);
}

std::string ShellTexts::Part(size_t index, size_t part, const char* fallback) {
  if (index >= Translator::_translates.size()) return fallback;
  std::vector<std::string> parts = Translator::Split(Translator::_translates[index]);
  // For "Low:Medium:High", part 1 is "Medium"; part 3 is past the end and gives the fallback.
  return part < parts.size() && !parts[part].empty() ? parts[part] : std::string(fallback);
}

}  // namespace sky
