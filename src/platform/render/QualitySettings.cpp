#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/io/Assets.h"

namespace sky {

namespace {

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

std::vector<QualityLevel> BuiltInLevels() {
  return {{"Low", 0.4f, false, 0.0f, 1.0f, 0, 0.5f, false},
          {"Medium", 0.5f, true, 0.8f, 0.7f, 0, 0.75f, false},
          {"High", 1.0f, true, 1.1f, 0.6f, 2, 1.0f, true}};
}

bool Parse(std::string_view text, std::vector<QualityLevel>& levels, int& defaultIndex, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    error = "quality file: expected an object with a \"levels\" array";
    return false;
  }
  levels.clear();
  for (const auto& l : doc["levels"]) {
    if (!l.is_object() || !l.contains("name") || !l["name"].is_string()) {
      error = "quality file: every level needs a name";
      return false;
    }
    QualityLevel q;
    q.name = l["name"].get<std::string>();
    q.resolutionScale = std::clamp(l.value("resolutionScale", 1.0f), 0.25f, 1.0f);
    q.bloom = l.value("bloom", true);
    q.bloomIntensity = std::max(0.0f, l.value("bloomIntensity", 1.0f));
    q.bloomThreshold = std::max(0.0f, l.value("bloomThreshold", 0.7f));
    int msaa = l.value("msaa", 0);
    q.msaa = msaa >= 8 ? 8 : msaa >= 4 ? 4 : msaa >= 2 ? 2 : 0;
    q.particleScale = std::clamp(l.value("particleScale", 1.0f), 0.0f, 1.0f);
    q.detailedShading = l.value("detailedShading", true);
    levels.push_back(std::move(q));
  }
  if (levels.empty()) {
    error = "quality file: no levels";
    return false;
  }
  defaultIndex = std::clamp(doc.value("default", 0), 0, static_cast<int>(levels.size()) - 1);
  return true;
}

}  // namespace

void QualitySettings::EnsureLoaded() {
  if (!S().loaded) Reload();
}

void QualitySettings::Reload() {
  State& s = S();
  s.loaded = true;
  std::string error;
  auto text = Assets::ReadText("quality.json", &error);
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

const QualityLevel& QualitySettings::current() {
  EnsureLoaded();
  return S().levels[static_cast<size_t>(S().index)];
}

int QualitySettings::activeMsaa() {
  EnsureLoaded();
  return S().msaa;
}

}  // namespace sky
