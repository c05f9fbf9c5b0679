/*
 * Builds the table that maps physical key names to game keys, from built-in defaults or from the
 * player's JSON file. Actions is the single list behind it: Defaults and DefaultsText derive from
 * it, and Parse checks the file against it. LoadOrCreate ties these together and falls back to the
 * full defaults when the file is missing, unreadable or rejected.
 */
#include "platform/input/KeyBindings.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"

namespace sky {

const std::vector<KeyBindings::Action>& KeyBindings::Actions() {
  static const std::vector<Action> actions = {
      {"steer-left", Key::Left, {"Left", "A"}},
      {"steer-right", Key::Right, {"Right", "D"}},
      {"fly-up", Key::Up, {"Up", "W"}},
      {"fly-down", Key::Down, {"Down", "S"}},
      {"upright", Key::F, {"F"}},
      {"ability-radar", Key::Alpha1, {"1"}},
      {"ability-attack", Key::Alpha2, {"2"}},
      {"ability-fire", Key::Alpha3, {"3"}},
      {"ability-shield", Key::Alpha4, {"4"}},
      {"back", Key::Escape, {"Escape", "AC Back"}},
      {"confirm", Key::Return, {"Return", "Keypad Enter"}},
      {"space", Key::Space, {"Space"}},
      {"pause", Key::P, {"P"}},
      {"fullscreen", Key::F11, {"F11"}},
  };
  return actions;
}

KeyBindings KeyBindings::Defaults() {
  KeyBindings table;
  for (const Action& action : Actions()) {
    for (const std::string& physical : action.defaults) table.bindings_.emplace_back(physical, action.key);
  }
  return table;
}

std::string KeyBindings::DefaultsText() {
  // The ordered variant keeps the actions in the order of Actions(); the plain json type would
  // sort them by name.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const Action& action : Actions()) doc[action.name] = action.defaults;
  return doc.dump(2) + "\n";
}

// One fault anywhere drops everything read from the text, so the result never mixes a damaged file
// with defaults. `error` is written only on failure, so a caller must pass it in empty to
// recognise success.
KeyBindings KeyBindings::Parse(std::string_view text, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return Defaults();
  };
  // The last argument turns exceptions off: bad text comes back as a discarded value, which is
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not a JSON object of actions");
  KeyBindings table;
  for (const Action& action : Actions()) {
    auto it = doc.find(action.name);
    if (it == doc.end()) {
      // An action the file leaves out keeps its default keys.
      for (const std::string& physical : action.defaults) table.bindings_.emplace_back(physical, action.key);
      continue;
    }
    if (!it->is_array()) return fail(std::string("\"") + action.name + "\" is not a list of key names");
    // Listed keys replace the defaults instead of adding to them: "fly-up": ["I"] leaves Up and W
    // unbound for that action, and an empty list leaves it with no key at all.
    for (const auto& physical : *it) {
      if (!physical.is_string() || physical.get<std::string>().empty()) {
        return fail(std::string("\"") + action.name + "\" holds something that is not a key name");
      }
      table.bindings_.emplace_back(physical.get<std::string>(), action.key);
    }
  }
  // Catches misspelt names: "fly-upp" would otherwise go unnoticed while "fly-up" kept its default
  // keys.
  for (const auto& [name, value] : doc.items()) {
    bool known = false;
    for (const Action& action : Actions()) known = known || name == action.name;
    if (!known) return fail("unknown action \"" + name + "\"");
  }
  return table;
}

KeyBindings KeyBindings::LoadOrCreate(const std::string& path) {
  if (!FileSystem::Exists(path)) {
    std::string error;
    if (!FileSystem::WriteFileAtomic(path, DefaultsText(), &error)) {
      Log::Warning("Key bindings: cannot write the defaults to %s: %s", path.c_str(), error.c_str());
    }
    return Defaults();
  }
  std::string error;
  auto text = FileSystem::ReadTextFile(path, &error);
  if (!text) {
    Log::Warning("Key bindings: cannot read %s (%s); using the default keys", path.c_str(), error.c_str());
    return Defaults();
  }
  // `error` is still empty here, since ReadTextFile sets it only on failure, so any text in it
  // afterwards comes from Parse.
  KeyBindings table = Parse(*text, &error);
  if (!error.empty()) {
    Log::Warning("Key bindings: %s is damaged (%s); using the default keys", path.c_str(), error.c_str());
  }
  return table;
}

}  // namespace sky
