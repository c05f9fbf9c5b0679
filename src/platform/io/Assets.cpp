#include "platform/io/Assets.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/io/FileSystem.h"

namespace sky {

namespace {

// The folder holding the running binary, from the kernel's link to it.
std::string ExecutableFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<size_t>(n));
  size_t slash = exe.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

bool HoldsAssets(const std::string& folder) { return FileSystem::Exists(folder + "/cars.json"); }

// An installed game keeps its assets under <prefix>/share/neon-skyway beside <prefix>/bin; a
// build tree links them in as <build>/assets. Either way the binary finds them relative to itself,
// so a moved or packaged copy still runs.
std::string FindAssets() {
  const char* fromEnvironment = std::getenv(Assets::kEnvironmentVariable);
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  std::string exe = ExecutableFolder();
  for (const std::string& candidate : {exe + "/../share/neon-skyway/assets", exe + "/assets"}) {
    if (HoldsAssets(candidate)) return candidate;
  }
  return "assets";
}

std::string& FolderStorage() {
  static std::string folder = FindAssets();
  return folder;
}

}  // namespace

const std::string& Assets::Folder() { return FolderStorage(); }

void Assets::SetFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  FolderStorage() = std::move(folder);
}

std::string Assets::PathOf(const std::string& relative) { return Folder() + "/" + relative; }

std::optional<std::string> Assets::ReadText(const std::string& relative, std::string* error) {
  return FileSystem::ReadTextFile(PathOf(relative), error);
}

}  // namespace sky
