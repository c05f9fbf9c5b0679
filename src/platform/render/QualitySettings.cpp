/*
 * Keeps the quality levels, the selected index and the anti-aliasing in effect in one process-wide
 * State. The getters load it on first use through EnsureLoaded and Reload, which falls back to
 * built-in levels when the asset cannot be read or parsed. LoadFromJson parses into locals and
 * replaces the state only on success. Once loaded, the list is not empty and the index lies within
 * it, which current() relies on without checking.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/io/Assets.h"
#include "platform/io/JsonNumbers.h"

namespace sky {

namespace {

// msaa is stored apart from the levels because SetQualityLevel can change the index and leave the
// sample count as it was.
struct State {
  bool loaded = false;
  std::vector<QualityLevel> levels;
  int index = 0;
  int msaa = 0;
};

State& S() {
  static State s;
  return s;
}

// The values follow the field order of QualityLevel, so reordering its fields would change their
// meaning here.
std::vector<QualityLevel> BuiltInLevels() {
  return {{"Low", 0.4f, false, 0.0f, 1.0f, 0, 0.5f, false},
          {"Medium", 0.5f, true, 0.8f, 0.7f, 0, 0.75f, false},
          {"High", 1.0f, true, 1.1f, 0.6f, 2, 1.0f, true}};
}

// Reads one level's optional members: a member of the wrong type, or a number
// beyond its type's range, is refused with its place; values within range but
// outside what a level can use are clamped.
class LevelReader {
 public:
  // Only a reference to the level is kept, so the JSON document must outlive the reader.
  LevelReader(const nlohmann::json& level, std::string where) : level_(level), where_(std::move(where)) {}

  // A missing key gives the fallback silently; a bad value gives it too but sets error. The caller
  // can thus read a whole level and check once, and the last bad member is the one reported.
  float Number(const char* key, float fallback, std::string& error) {
    auto it = level_.find(key);
    if (it == level_.end()) return fallback;
    std::optional<float> v = JsonNumbers::Float(*it);
    if (!v) error = where_ + "." + key + ": must be a finite number, found " + it->dump();
    return v.value_or(fallback);
  }
  int Whole(const char* key, int fallback, std::string& error) {
    auto it = level_.find(key);
    if (it == level_.end()) return fallback;
    std::optional<int> v = JsonNumbers::Int(*it);
    if (!v) error = where_ + "." + key + ": must be a whole number, found " + it->dump();
    return v.value_or(fallback);
  }
  bool Flag(const char* key, bool fallback, std::string& error) {
    auto it = level_.find(key);
    if (it == level_.end()) return fallback;
    if (!it->is_boolean()) error = where_ + "." + key + ": must be true or false, found " + it->dump();
    return it->is_boolean() ? it->get<bool>() : fallback;
  }

 private:
  const nlohmann::json& level_;
  std::string where_;
};

// The error string must be empty on entry, since it is tested after each level. On failure the
// output list may be partly filled, so callers should pass a scratch list.
bool Parse(std::string_view text, std::vector<QualityLevel>& levels, int& defaultIndex, std::string& error) {
  const std::string file = "quality.json";
  std::string why;
  std::optional<nlohmann::json> doc = JsonNumbers::Parse(text, why);
  if (!doc) {
    error = file + ": " + why;
    return false;
  }
  if (!doc->is_object() || !doc->contains("levels") || !(*doc)["levels"].is_array()) {
    error = file + ": expected an object with a \"levels\" array";
    return false;
  }
  levels.clear();
  const nlohmann::json& list = (*doc)["levels"];
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& l = list[i];
    std::string where = file + ": levels[" + std::to_string(i) + "]";
    if (!l.is_object() || !l.contains("name") || !l["name"].is_string()) {
      error = where + ": every level needs a name";
      return false;
    }
    LevelReader r(l, where);
    QualityLevel q;
    q.name = l["name"].get<std::string>();
    q.resolutionScale = std::clamp(r.Number("resolutionScale", 1.0f, error), 0.25f, 1.0f);
    q.bloom = r.Flag("bloom", true, error);
    q.bloomIntensity = std::max(0.0f, r.Number("bloomIntensity", 1.0f, error));
    q.bloomThreshold = std::max(0.0f, r.Number("bloomThreshold", 0.7f, error));
    int msaa = r.Whole("msaa", 0, error);
    // Rounds down to a listed count: 5 becomes 4, 3 becomes 2, and 1 or a negative number becomes
    // 0.
    q.msaa = msaa >= 8 ? 8 : msaa >= 4 ? 4 : msaa >= 2 ? 2 : 0;
    q.particleScale = std::clamp(r.Number("particleScale", 1.0f, error), 0.0f, 1.0f);
    q.detailedShading = r.Flag("detailedShading", true, error);
    if (!error.empty()) return false;
    levels.push_back(std::move(q));
  }
  if (levels.empty()) {
    error = file + ": no levels";
    return false;
  }
  int def = 0;
  if (doc->contains("default")) {
    std::optional<int> d = JsonNumbers::Int((*doc)["default"]);
    if (!d) {
      error = file + ": default: must be a whole number, found " + (*doc)["default"].dump();
      return false;
    }
    def = *d;
  }
  // With three levels a default of 7 selects 2. The check for an empty list must come earlier, as
  // clamp needs an upper bound no lower than 0.
  defaultIndex = std::clamp(def, 0, static_cast<int>(levels.size()) - 1);
  return true;
}

}  // namespace

void QualitySettings::EnsureLoaded() {
  if (!S().loaded) Reload();
}

void QualitySettings::Reload() {
  State& s = S();
  // Set before reading, so a failed load is not tried again by every getter.
  s.loaded = true;
  std::string error;
  auto text = Assets::ReadText("quality.json", &error);
  // Either the asset read or the parser fills the error that is logged. Unlike a failed
  // LoadFromJson, a failed Reload does replace the current levels.
  if (!text || !LoadFromJson(*text, &error)) {
    Log::Format("quality levels: %s; using the built-in levels", error.c_str());
    s.levels = BuiltInLevels();
    s.index = 1;
    s.msaa = s.levels[1].msaa;
  }
}

bool QualitySettings::LoadFromJson(std::string_view text, std::string* error) {
  std::vector<QualityLevel> levels;
  int def = 0;
  std::string err;
  if (!Parse(text, levels, def, err)) {
    if (error) *error = err;
    return false;
  }
  State& s = S();
  s.loaded = true;
  s.levels = std::move(levels);
  s.index = def;
  s.msaa = s.levels[static_cast<size_t>(def)].msaa;
  return true;
}

int QualitySettings::GetQualityLevel() {
  EnsureLoaded();
  return S().index;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  EnsureLoaded();
  State& s = S();
  if (index < 0 || index >= static_cast<int>(s.levels.size())) {
    Log::Format("quality level %d does not exist (%d levels); kept %d", index, static_cast<int>(s.levels.size()),
                s.index);
    return;
  }
  s.index = index;
  // Going from the built-in Medium to High without expensive changes selects index 2 but keeps 0
  // samples rather than 2.
  if (applyExpensiveChanges) s.msaa = s.levels[static_cast<size_t>(index)].msaa;
}

const std::vector<QualityLevel>& QualitySettings::levels() {
  EnsureLoaded();
  return S().levels;
}

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (const QualityLevel& l : levels()) out.push_back(l.name);
  return out;
}

// The reference points into the shared list, so it must not be kept across Reload or LoadFromJson,
// which replace the elements.
const QualityLevel& QualitySettings::current() {
  EnsureLoaded();
  return S().levels[static_cast<size_t>(S().index)];
}

int QualitySettings::activeMsaa() {
  EnsureLoaded();
  return S().msaa;
}

}  // namespace sky
