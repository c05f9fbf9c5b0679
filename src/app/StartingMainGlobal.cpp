/*
 * Decides the interface language, then copies that language's texts into the list the translator
 * reads. Creation settles the language and claims _instance; the start reads and parses the file,
 * and a failure there leads to StopMenu. Both steps share GlobalSettings::_language, so it has to
 * be set before the texts are loaded.
 */
#include "app/StartingMainGlobal.h"

#include "core/Translator.h"
#include "core/GlobalSettings.h"
#include "platform/log/Log.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/PackageReader.h"
#include "platform/services/SystemInfo.h"

namespace sky {

std::string StartingMainGlobal::LanguageForSystem(std::string_view systemLanguage) {
  bool russianSpeaking = systemLanguage == "Russian" || systemLanguage == "Belarusian" || systemLanguage == "Ukrainian";
  return russianSpeaking ? "RU" : "EN";
}

void StartingMainGlobal::ChooseLanguage() {
  if (PreferenceStore::HasKey(kLanguageKey)) {
    GlobalSettings::_language = PreferenceStore::GetString(kLanguageKey);
    return;
  }
  GlobalSettings::_language = LanguageForSystem(SystemInfo::SystemLanguage());
  PreferenceStore::SetString(kLanguageKey, GlobalSettings::_language);
}

const std::string& StartingMainGlobal::LanguagePicture(size_t position) const {
  // The function returns a reference, so the empty string has to outlive the call; hence the
  // static.
  static const std::string kNone;
  const std::vector<std::string>& pictures = GlobalSettings::_language == "EN" ? _lngIMG._EN : _lngIMG._RU;
  if (position >= pictures.size()) {
    Log::Format("StartingMainGlobal: the %s picture list has no position %zu", GlobalSettings::_language.c_str(),
                position);
    return kNone;
  }
  return pictures[position];
}

void StartingMainGlobal::OnCreated() {
  ChooseLanguage();
  if (_instance && _instance.get() != this) {
    // Should the start of this object still come, the flag keeps it from appending the texts to
    // the shared list a second time.
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  _instance = this;
}

void StartingMainGlobal::OnStarted() {
  if (duplicate_) return;
  if (!LoadTexts()) StopMenu();
}

void StartingMainGlobal::OnDestroyed() {
  // A duplicate is destroyed as well, and it must not clear the reference to the first object.
  if (_instance.get() == this) _instance = nullptr;
}

bool StartingMainGlobal::LoadTexts() {
  std::string location = PackageReader::LocationOf(kFileName);
  // A package read completes before Read returns: this is the blocking wait of the start.
  PackageReader::Result read = PackageReader::Read(location);
  if (!read.ok) {
    loadError_ = std::string(kFileName) + ": " + read.error;
    return false;
  }
  // The text is moved out of the result, so from here on the member is the one to parse; read.path
  // is still intact.
  json = std::move(read.text);
  std::string error;
  if (!Language::Parse(json, read.path, lng, error)) {
    loadError_ = error;
    return false;
  }
  bool russian = GlobalSettings::_language == "RU";
  const std::vector<std::string>& texts = russian ? lng.RU : lng.EN;
  // The texts go to RU or EN of _lngIMG. The pictures are in its _RU and _EN, which
  // LanguagePicture reads and this copy leaves alone.
  std::vector<std::string>& copy = russian ? _lngIMG.RU : _lngIMG.EN;
  for (const std::string& text : texts) {
    Translator::_translates.push_back(text);
    copy.push_back(text);
  }
  return true;
}

void StartingMainGlobal::StopMenu() {
  // Logged before the scene is touched, so the reason is recorded even when no panel or label is
  // set; each of the three references may be empty.
  Log::Warning("The interface texts could not be loaded, the menu stops: %s", loadError_.c_str());
  if (GameObject* content = _menuContent.get()) content->SetActive(false);
  if (GameObject* panel = _failurePanel.get()) panel->SetActive(true);
  if (Label* label = _failureText.get()) {
    bool russian = GlobalSettings::_language == "RU";
    std::string text = russian ? "Не удалось загрузить тексты интерфейса.\n" : "The interface texts could not be loaded.\n";
    text += loadError_;
    text += russian ? "\nПереустановите игру." : "\nPlease reinstall the game.";
    label->SetText(text);
  }
}

}  // namespace sky
