#include "platform/io/Assets.h"

#include "platform/io/FileSystem.h"

#ifndef SKYWAY_SOURCE_ASSETS
#define SKYWAY_SOURCE_ASSETS "assets"
#endif

namespace sky {

namespace {
std::string& FolderStorage() {
  static std::string folder = SKYWAY_SOURCE_ASSETS;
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
