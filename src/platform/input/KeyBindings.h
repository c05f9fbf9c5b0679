#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Input.h"

namespace sky {

// Which physical keys play which of the game's keys. The table is a JSON object in the config
// folder ("keys.json"), written with its defaults on first run for the player to edit:
//   { "steer-left": ["Left", "A"], "fly-up": ["Up", "W"], "back": ["Escape"], ... }
// Physical keys are named as SDL names scan codes ("A", "Left", "Keypad Enter", "1"): they name a
// key's place on the keyboard, so W/A/S/D sit in the same place on every layout.
class KeyBindings {
 public:
  struct Action {
    const char* name;
    Key key;
    std::vector<std::string> defaults;
  };
  using Binding = std::pair<std::string, Key>;  // physical key name -> game key

  // Every action the player may bind, with its default keys.
  static const std::vector<Action>& Actions();
  static KeyBindings Defaults();
  // The table of a file's text; on damage the defaults, with `error` naming the fault.
  static KeyBindings Parse(std::string_view text, std::string* error);
  // Reads the file, writing the defaults there first when it does not exist. A damaged or
  // unreadable file is left as it is (the player's edit is not overwritten) and the defaults
  // are used, with a warning in the log.
  static KeyBindings LoadOrCreate(const std::string& path);
  static std::string DefaultsText();

  const std::vector<Binding>& bindings() const { return bindings_; }

 private:
  std::vector<Binding> bindings_;
};

}  // namespace sky
