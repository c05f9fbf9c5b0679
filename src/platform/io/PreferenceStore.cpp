/*
 * Holds typed preferences in a map in memory and mirrors them to one JSON file, rewriting the
 * whole file after a change. The public getters and setters reach the map through Current(), which
 * loads the file on first use and again when the data folder differs. Load turns each JSON member
 * into an Entry with EntryOf, and Save writes the same one-member objects back, so both must agree
 * on the tags "int", "float" and "string". The state is one unlocked static, so calls must not
 * overlap between threads.
 */
#include "platform/io/PreferenceStore.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"
#include "platform/io/AppFolders.h"
#include "platform/io/FileSystem.h"
#include "platform/io/JsonNumbers.h"

namespace sky {

std::string PreferenceStore::FilePath() {
  // Older versions kept the store in the data folder; it moves to the config folder once.
  AppFolders::MoveToConfigFolder("prefs.json");
  std::string moved = AppFolders::ConfigFile("prefs.json");
  // The config folder's copy wins when both exist. With neither present the config path is
  // returned too, so the first Save creates the file there.
  if (FileSystem::Exists(moved)) return moved;
  std::string old = FileSystem::DataFolder() + "/prefs.json";
  return FileSystem::Exists(old) ? old : moved;
}

PreferenceStore::State& PreferenceStore::Current() {
  static State state;
  // The path is looked up again only when the data folder changes (tests switch it).
  const std::string& folder = FileSystem::DataFolder();
  // An empty loadedFrom means nothing has been loaded yet. Load fills it even for a missing or
  // unreadable file, so a failed load is not retried on each access.
  if (state.loadedFrom.empty() || state.dataFolder != folder) {
    state.dataFolder = folder;
    Load(state, FilePath());
  }
  return state;
}

void PreferenceStore::Load(State& state, const std::string& path) {
  // Set before the early returns, because Save writes to this path whatever the outcome of the
  // load.
  state.loadedFrom = path;
  // Values from the previous folder must not leak into the new one.
  state.entries.clear();
  if (!FileSystem::Exists(path)) return;
  std::string error;
  auto text = FileSystem::ReadTextFile(path, &error, FileSystem::kPlayerFileLimit);
  if (!text) {
    Log::Warning("preferences not read: %s", error.c_str());
    FileSystem::KeepDamagedCopy(path);
    return;
  }
  std::optional<nlohmann::json> doc = JsonNumbers::Parse(*text, error);
  if (!doc || !doc->is_object()) {
    Log::Warning("preferences file %s is damaged, starting empty: %s", path.c_str(),
                doc ? "the file is not a JSON object" : error.c_str());
    FileSystem::KeepDamagedCopy(path);  // before the next change replaces it
    return;
  }
  int dropped = 0;
  for (auto& [key, entry] : doc->items()) {
    if (std::optional<Entry> value = EntryOf(entry)) {
      state.entries[key] = std::move(*value);
    } else {
      Log::Format("preferences: entry \"%s\" refused: %s", key.c_str(), entry.dump().c_str());
      ++dropped;
    }
  }
  // One copy covers all refused entries. The next Save writes just the accepted ones, so the
  // refused text would otherwise be lost.
  if (dropped > 0) FileSystem::KeepDamagedCopy(path);
}

// {"int": whole number in int's range} | {"float": finite number in float's range} | {"string": text}
std::optional<PreferenceStore::Entry> PreferenceStore::EntryOf(const nlohmann::json& entry) {
  // Exactly one member is allowed, so {"int": 1, "float": 2} is refused instead of one being
  // picked.
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  if (entry.contains("int")) {
    if (std::optional<int> i = JsonNumbers::Int(entry["int"])) return Entry(*i);
  } else if (entry.contains("float")) {
    // A whole number is accepted here: {"float": 3} loads as 3.0, while {"int": 3.0} is refused
    // above.
    if (std::optional<float> f = JsonNumbers::Float(entry["float"])) return Entry(*f);
  } else if (entry.contains("string") && entry["string"].is_string()) {
    return Entry(entry["string"].get<std::string>());
  }
  return std::nullopt;
}

bool PreferenceStore::Save() {
  State& state = Current();
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, entry] : state.entries) {
    // The doubled braces build a one-member object. A variant holds one type at a time, so exactly
    // one of these three tests matches.
    if (auto* i = std::get_if<int>(&entry)) doc[key] = {{"int", *i}};
    if (auto* f = std::get_if<float>(&entry)) doc[key] = {{"float", *f}};
    if (auto* s = std::get_if<std::string>(&entry)) doc[key] = {{"string", *s}};
  }
  // "a/b/prefs.json" gives the folder "a/b". A bare name or a file directly under "/" has no
  // folder to create.
  size_t slash = state.loadedFrom.find_last_of('/');
  if (slash != std::string::npos && slash > 0) FileSystem::EnsureFolder(state.loadedFrom.substr(0, slash));
  return FileSystem::WriteFileAtomic(state.loadedFrom, doc.dump(2) + "\n");
}

void PreferenceStore::Set(const std::string& key, Entry value) {
  // Replaces the type along with the value: SetInt on a key that held a string makes it an int.
  Current().entries[key] = std::move(value);
  Save();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
  auto& entries = Current().entries;
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  auto& entries = Current().entries;
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto& entries = Current().entries;
  auto it = entries.find(key);
  if (it == entries.end()) return defaultValue;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) {
  // JSON has no form for these values; they would be written as null, and EntryOf would refuse the
  // entry at the next load.
  if (!std::isfinite(value)) {
    Log::Format("preferences: %s not set: %f is not a finite number", key.c_str(), static_cast<double>(value));
    return;
  }
  Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// True for a value of any type, so GetInt may still give its default for a key that exists.
bool PreferenceStore::HasKey(const std::string& key) { return Current().entries.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
  // An unknown key erases nothing and causes no write.
  if (Current().entries.erase(key) != 0) Save();
}

void PreferenceStore::DeleteAll() {
  Current().entries.clear();
  // The file stays, now holding an empty object.
  Save();
}

}  // namespace sky
