/*
 * Maps package locations to local asset files and reads them. LocationOf and LocalPathOf build the
 * same prefix, so a location made by one is recognised by the other; Read goes through LocalPathOf
 * first and reports failures in the Result instead of throwing them itself.
 */
#include "platform/net/PackageReader.h"

#include "platform/io/Assets.h"
#include "platform/io/FileSystem.h"
#include "platform/services/SystemInfo.h"

namespace sky {
namespace {

constexpr std::string_view kAssetsPart = "!/assets/";

// Compares whole segments between slashes, so "a/../b" is refused while "a..b" passes.
bool ClimbsOut(std::string_view name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    // With no slash left, end is the name's size, so start moves past it and the loop ends.
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string PackageReader::LocationOf(std::string_view assetName) {
  return std::string(kScheme) + SystemInfo::DataPath() + std::string(kAssetsPart) + std::string(assetName);
}

std::optional<std::string> PackageReader::LocalPathOf(std::string_view location) {
  std::string prefix = std::string(kScheme) + SystemInfo::DataPath() + std::string(kAssetsPart);
  if (location.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view name = location.substr(prefix.size());
  if (name.empty() || name.front() == '/' || ClimbsOut(name)) return std::nullopt;
  return Assets::PathOf(std::string(name));
}

PackageReader::Result PackageReader::Read(std::string_view location) {
  Result r;
  std::optional<std::string> path = LocalPathOf(location);
  if (!path) {
    r.error = "\"" + std::string(location) + "\" is not a file of this application's package";
    return r;
  }
  r.path = *path;
  std::string why;
  std::optional<std::string> text = FileSystem::ReadTextFile(*path, &why);
  if (!text) {
    r.error = why.empty() ? "cannot read " + *path : why;
    return r;
  }
  r.ok = true;
  r.text = std::move(*text);
  return r;
}

}  // namespace sky
