/*
 * Loads the application's settings from a JSON file, repairs that file when needed, and holds the
 * values for the run. Load starts from the defaults and lets TakeKeys replace those the file gives
 * in usable form, so the caller gets a full set whatever state the file is in. The kKeys table
 * drives reading, writing and filling in alike. Current calls Load on first use and keeps the
 * result until SetCurrent or Reset.
 */
#include "app/ApplicationSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"

namespace sky {
namespace {

// Empty until the first Current or SetCurrent. Being local to the function, it is built on first
// use, whatever the order of static initialisation.
std::optional<ApplicationSettings>& Stored() {
  static std::optional<ApplicationSettings> settings;
  return settings;
}

// Ties a JSON name to the member that holds it; isUrl makes TakeKeys check the value with
// IsServiceUrl.
struct Key {
  const char* name;
  std::string ApplicationSettings::*field;
  bool isUrl;
};

// A new string setting needs a row here to be read and saved, and a value in Defaults.
constexpr Key kKeys[] = {
    {"worldTimeBaseUrl", &ApplicationSettings::worldTimeBaseUrl, true},
    {"accountBaseUrl", &ApplicationSettings::accountBaseUrl, true},
    {"advertUnitId", &ApplicationSettings::advertUnitId, false},
    {"storePageUrl", &ApplicationSettings::storePageUrl, true},
};

nlohmann::json ToJson(const ApplicationSettings& s) {
  nlohmann::json j = nlohmann::json::object();
  for (const Key& key : kKeys) j[key.name] = s.*key.field;
  return j;
}

// Logs the text and, if the caller wants messages, appends it on a line of its own, so several
// problems from one Load all survive.
void Note(std::string* message, const std::string& text) {
  Log::Line(text);
  if (message) *message += (message->empty() ? "" : "\n") + text;
}

bool WriteDefaults(const std::string& path, const ApplicationSettings& s, std::string* message) {
  std::string folder = path.substr(0, path.rfind('/'));
  if (!FileSystem::EnsureFolder(folder)) {
    Note(message, "application settings: cannot make the folder " + folder);
    return false;
  }
  std::string error;
  if (!FileSystem::WriteFileAtomic(path, ToJson(s).dump(2) + "\n", &error)) {
    Note(message, "application settings: cannot write " + path + ": " + error);
    return false;
  }
  return true;
}

// Takes every known key of `j` that holds a usable value; returns false when
// something had to be left at its default.
bool TakeKeys(const nlohmann::json& j, ApplicationSettings& s, const std::string& path, std::string* message) {
  bool complete = true;
  for (const Key& key : kKeys) {
    auto it = j.find(key.name);
    if (it == j.end()) {
      complete = false;
      continue;
    }
    // An unusable value does not count as missing: the default serves this run, and the file keeps
    // what its owner typed.
    if (!it->is_string() || (key.isUrl && !IsServiceUrl(it->get<std::string>()))) {
      Note(message, "application settings: " + path + ": \"" + key.name +
                        "\" is not a usable value, the default " + s.*key.field + " is used");
      continue;
    }
    s.*key.field = it->get<std::string>();
  }
  return complete;
}

}  // namespace

bool IsServiceUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/' || rest[0] == ':') return false;
  for (char c : rest) {
    // The cast matters where char is signed: bytes of UTF-8 text would be negative and pass for
    // control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
  }
  return true;
}

std::string ApplicationSettings::DefaultServerUrl() {
  return "http://127.0.0.1:" + std::to_string(kDefaultServerPort);
}

ApplicationSettings ApplicationSettings::Defaults() {
  ApplicationSettings s;
  s.worldTimeBaseUrl = DefaultServerUrl();
  s.accountBaseUrl = DefaultServerUrl();
  s.advertUnitId = "local-rewarded-1";
  s.storePageUrl = "https://neon-skyway.example/store";
  return s;
}

std::string ApplicationSettings::FilePath() { return FileSystem::DataFolder() + "/settings/app.json"; }

ApplicationSettings ApplicationSettings::Load(std::string* message) {
  ApplicationSettings s = Defaults();
  const std::string path = FilePath();
  if (!FileSystem::Exists(path)) {
    WriteDefaults(path, s, message);
    return s;
  }
  std::string error;
  std::optional<std::string> text = FileSystem::ReadTextFile(path, &error);
  if (!text) {
    Note(message, "application settings: cannot read " + path + ": " + error + "; the defaults are used");
    return s;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value. Valid JSON that is
  // not an object, such as a list, is treated as damaged too.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    const std::string copy = path + ".damaged";
    // The copy is made before WriteDefaults replaces the original, otherwise the damaged text
    // would be lost.
    FileSystem::WriteFileAtomic(copy, *text);
    Note(message, "application settings: " + path + " is damaged (kept as " + copy + "); the defaults are used");
    WriteDefaults(path, s, message);
    return s;
  }
  if (!TakeKeys(j, s, path, message)) {
    // Missing keys are added with their defaults; keys we do not know stay.
    for (const Key& key : kKeys) {
      if (!j.contains(key.name)) j[key.name] = s.*key.field;
    }
    FileSystem::WriteFileAtomic(path, j.dump(2) + "\n");
  }
  return s;
}

const ApplicationSettings& ApplicationSettings::Current() {
  if (!Stored()) Stored() = Load();
  return *Stored();
}

// Called before any Current, this keeps the file from being read at all.
void ApplicationSettings::SetCurrent(const ApplicationSettings& settings) { Stored() = settings; }

void ApplicationSettings::Reset() { Stored().reset(); }

}  // namespace sky
