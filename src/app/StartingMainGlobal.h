#pragma once

#include <string>
#include <string_view>

#include "app/Language.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

namespace sky {

// Settles the interface language (once, when the object is created) and loads the
// interface texts of that language from the package's languages file when it starts.
// Its start must come before the starts of the components that read the texts, so the
// menu scene makes it first. One per scene: a second one destroys its own object.
//
// The texts are needed by every menu label. When the file is missing or damaged the
// reason is logged, `_menuContent` is deactivated (nothing under it starts), and
// `_failurePanel` is shown with the reason on `_failureText`.
class StartingMainGlobal : public Component {
 public:
  static inline Ref<StartingMainGlobal> _instance;
  static constexpr const char* kLanguageKey = "language";
  static constexpr const char* kFileName = "languages.json";

  std::string json;  // the languages file as read
  Language lng;      // the languages file as parsed
  Language _lngIMG;  // set by the scene: pictures per language; receives the loaded texts

  // Set by the scene: what to stop and what to show when the texts cannot be loaded.
  ObjectRef _menuContent;
  ObjectRef _failurePanel;
  Ref<Label> _failureText;

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  // "RU" for Russian, Belarusian and Ukrainian, "EN" for every other system language.
  static std::string LanguageForSystem(std::string_view systemLanguage);
  // The stored "language" when there is one; otherwise the system language decides and
  // the choice is stored. Sets GlobalSettings::_language.
  static void ChooseLanguage();

  // Position `position` of the language pictures of GlobalSettings::_language: the English
  // ones for "EN", the Russian ones for any other value. Empty (and logged) when the list
  // has no such position.
  const std::string& LanguagePicture(size_t position) const;

  bool loadFailed() const { return !loadError_.empty(); }
  const std::string& loadError() const { return loadError_; }

 private:
  bool LoadTexts();
  void StopMenu();
  bool duplicate_ = false;
  std::string loadError_;
};

}  // namespace sky
