#pragma once

#include <string>

namespace sky {

// Where the game keeps what, after the desktop's base-directory convention:
// - saves in the data folder (FileSystem::DataFolder: $XDG_DATA_HOME/neon-skyway),
// - settings-like files (the preference store, key bindings, controller mappings, the window's
//   state) in the config folder ($XDG_CONFIG_HOME/neon-skyway, else ~/.config/neon-skyway),
// - the log in the state folder ($XDG_STATE_HOME/neon-skyway, else ~/.local/state/neon-skyway).
// When the data folder was set explicitly (--data-dir, tests), everything lives under it.
class AppFolders {
 public:
  static std::string ConfigFolder();
  static std::string StateFolder();
  // Where the log goes when no folder was given, without opening the data folder.
  static std::string DefaultStateFolder();
  static std::string ConfigFile(const std::string& name) { return ConfigFolder() + "/" + name; }

  // Moves a file kept by older versions in the data folder to the config folder, when the config
  // folder has none of that name yet. Never deletes a file that was not copied: on any failure
  // the old file stays where it was (and is still used, since the caller reads whichever exists).
  // True when the file is now in the config folder.
  static bool MoveToConfigFolder(const std::string& name);
};

}  // namespace sky
