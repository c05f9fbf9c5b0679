#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

namespace sky {

// The persistent key-value preference store: ints, floats and strings under
// string keys, kept in "prefs.json" in the data folder. Every change is
// written through at once (atomically), so nothing is lost when the process
// ends without a call to Save. A key holds one type; reading it as another
// type gives the default. A damaged file is logged, kept as
// "prefs.json.damaged" and read as empty; an entry whose number does not fit
// its type is refused (logged, the file kept the same way), never wrapped.
// SetFloat refuses NaN and infinities.
class PreferenceStore {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store; true when the file holds the current values.
  static bool Save();
  // Path of the file in the current data folder.
  static std::string FilePath();

 private:
  using Entry = std::variant<int, float, std::string>;
  struct State {
    std::string loadedFrom;
    std::map<std::string, Entry> entries;
  };

  static State& Current();  // (re)loads when the data folder changed
  static void Load(State& state, const std::string& path);
  static std::optional<Entry> EntryOf(const nlohmann::json& entry);
  static void Set(const std::string& key, Entry value);
};

}  // namespace sky
