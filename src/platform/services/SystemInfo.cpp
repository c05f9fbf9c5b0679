/*
 * Derives the language name from locale variables and the data path from the assets folder.
 * SystemLanguage reads the environment and passes it through LanguageFromEnvironment to
 * LanguageFromLocale, so both lower steps work on plain values without touching the process
 * environment.
 */
#include "platform/services/SystemInfo.h"

#include <cctype>
#include <cstdlib>

#include "platform/io/Assets.h"

namespace sky {
namespace {

struct LanguageCode {
  std::string_view code;  // ISO 639-1
  std::string_view name;
};

// Codes must be lower case, since the lookup lowers its input and compares exactly. Several codes
// may share a name, as nb, nn and no do.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"kk", "Kazakh"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

}  // namespace

std::string SystemInfo::LanguageFromLocale(std::string_view locale) {
  // "ll[_CC][.charset][@modifier]": only the language code counts.
  size_t end = 0;
  while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
  // "uk_UA.UTF-8" stops at the underscore and gives "uk"; "C" gives "c", which is not listed. The
  // whole run of letters must match, so "eng" is not taken for "en". The unsigned char casts
  // matter because the cctype functions are undefined for negative values.
  std::string code;
  for (size_t i = 0; i < end; ++i) code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
  for (const LanguageCode& l : kLanguages) {
    if (l.code == code) return std::string(l.name);
  }
  return "Unknown";
}

std::string SystemInfo::LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // The first non-empty value decides even if its language is unknown: LC_ALL "C" with LANG
    // "de_DE" gives "Unknown", not "German".
    if (value && *value) return LanguageFromLocale(value);
  }
  return "Unknown";
}

std::string SystemInfo::SystemLanguage() {
  return LanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string SystemInfo::DataPath() {
  const std::string& assets = Assets::Folder();
  size_t slash = assets.find_last_of('/');
  // "assets" gives ".", "/assets" gives "/", and "/opt/game/assets" gives "/opt/game".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return assets.substr(0, slash);
}

}  // namespace sky
