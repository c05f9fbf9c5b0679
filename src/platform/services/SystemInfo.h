#pragma once

#include <string>
#include <string_view>

namespace sky {

// What the application learns about the device it runs on.
class SystemInfo {
 public:
  // The system language as an English name ("Russian", "Belarusian", "Ukrainian",
  // "English", ...), from the process locale: the first non-empty of LC_ALL, LC_MESSAGES
  // and LANG. "Unknown" when none is set, for the C/POSIX locale and for unlisted codes.
  static std::string SystemLanguage();
  // The same from given variable values (nullptr: unset).
  static std::string LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
  // Language name of one locale string: "uk_UA.UTF-8" -> "Ukrainian", "de" -> "German".
  static std::string LanguageFromLocale(std::string_view locale);

  // The application's data path: the package folder whose "assets" sub-folder holds the
  // authored content (the parent folder of Assets::Folder()).
  static std::string DataPath();
};

}  // namespace sky
