/*
 * Chooses the config and state folders and moves files into the config folder. Both choices depend
 * on whether the current data folder equals the default one; if it does not, both are the data
 * folder itself. Asking for the current data folder opens it, and creates it on first use, so
 * DefaultStateFolder does without that question.
 */
#include "platform/io/AppFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"

namespace sky {
namespace {

// Only an absolute path in the variable counts. Otherwise the folder hangs off HOME, or off the
// current folder when HOME is unset or empty, as in "./.config/neon-skyway".
std::string XdgFolder(const char* variable, const char* homeRelative) {
  const char* xdg = std::getenv(variable);
  if (xdg && *xdg == '/') return std::string(xdg) + "/neon-skyway";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + homeRelative + "/neon-skyway";
}

// The data folder the game picks by itself; any other one was given on purpose.
bool DataFolderIsDefault() { return FileSystem::DataFolder() == FileSystem::DefaultDataFolder(); }

}  // namespace

std::string AppFolders::ConfigFolder() {
  if (!DataFolderIsDefault()) return FileSystem::DataFolder();
  return XdgFolder("XDG_CONFIG_HOME", "/.config");
}

std::string AppFolders::StateFolder() {
  if (!DataFolderIsDefault()) return FileSystem::DataFolder();
  return DefaultStateFolder();
}

std::string AppFolders::DefaultStateFolder() { return XdgFolder("XDG_STATE_HOME", "/.local/state"); }

bool AppFolders::MoveToConfigFolder(const std::string& name) {
  std::string target = ConfigFile(name);
  std::string old = FileSystem::DataFolder() + "/" + name;
  // The paths are equal when the data folder was set explicitly, and then there is nothing to
  // move. An existing target must stop here too, since rename would replace it.
  if (target == old || FileSystem::Exists(target)) return FileSystem::Exists(target);
  if (!FileSystem::Exists(old)) return false;
  if (!FileSystem::EnsureFolder(ConfigFolder())) {
    Log::Warning("Cannot make the config folder %s; %s stays in %s", ConfigFolder().c_str(), name.c_str(),
                 FileSystem::DataFolder().c_str());
    return false;
  }
  if (std::rename(old.c_str(), target.c_str()) == 0) {
    Log::Format("Moved %s to %s", old.c_str(), target.c_str());
    return true;
  }
  // Another file system: copy atomically, and remove the old file only once the copy is whole.
  std::string error;
  auto bytes = FileSystem::ReadFile(old, &error);
  if (!bytes || !FileSystem::WriteFileAtomic(target, *bytes, &error)) {
    Log::Warning("Cannot move %s to %s (%s); it stays where it is", old.c_str(), target.c_str(), error.c_str());
    return false;
  }
  // The outcome of the removal does not change the result: the target now exists, so a later call
  // stops at the first check.
  std::remove(old.c_str());
  Log::Format("Moved %s to %s", old.c_str(), target.c_str());
  return true;
}

}  // namespace sky
