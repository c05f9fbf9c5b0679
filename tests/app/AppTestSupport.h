#pragma once

#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

#include "core/Translator.h"
#include "core/GlobalSettings.h"
#include "platform/io/Assets.h"
#include "platform/io/TempDataFolder.h"

namespace sky::test {

// Sets the locale variables for one test and puts the old values back afterwards.
class ScopedLocale {
 public:
  ScopedLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (size_t i = 0; i < kNames.size(); ++i) {
      const char* old = getenv(kNames[i]);
      saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Set(lcAll, lcMessages, lang);
  }
  ~ScopedLocale() {
    for (size_t i = 0; i < kNames.size(); ++i) Put(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  void Set(const char* lcAll, const char* lcMessages, const char* lang) {
    Put("LC_ALL", lcAll);
    Put("LC_MESSAGES", lcMessages);
    Put("LANG", lang);
  }

 private:
  static void Put(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static constexpr std::array<const char*, 3> kNames{"LC_ALL", "LC_MESSAGES", "LANG"};
  std::array<std::optional<std::string>, 3> saved_;
};

// A fresh data folder (preferences), default settings, an empty text list and the
// project's assets folder; all put back afterwards.
class AppTestState {
 public:
  AppTestState() {
    GlobalSettings::ResetToDefaults();
    Translator::_translates.clear();
    Assets::SetFolder(SKYWAY_SOURCE_DIR "/assets");
  }
  ~AppTestState() {
    GlobalSettings::ResetToDefaults();
    Translator::_translates.clear();
    Assets::SetFolder(SKYWAY_SOURCE_DIR "/assets");
  }
  const std::string& dataFolder() const { return data_.Path(); }

 private:
  TempDataFolder data_;
};

}  // namespace sky::test
