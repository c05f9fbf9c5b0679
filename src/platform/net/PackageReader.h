#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sky {

// Reads files of the application package by their package location, as the web-request
// facility does for "jar:file://" addresses:
//   "jar:file://" + SystemInfo::DataPath() + "!/assets/" + name  ->  Assets::PathOf(name)
// The read is local and blocking; it is complete when Read returns.
class PackageReader {
 public:
  static constexpr std::string_view kScheme = "jar:file://";

  struct Result {
    bool ok = false;
    std::string text;   // the file's content when ok
    std::string error;  // why it failed, naming the location and the file
    std::string path;   // the local file the location maps to (empty when it maps to none)
  };

  // The location of an asset of this application's package.
  static std::string LocationOf(std::string_view assetName);
  // The local file of a package location; nullopt when the location is not inside the
  // "assets" folder of this application's package (other schemes, another package,
  // an empty name, or a name that climbs out with "..").
  static std::optional<std::string> LocalPathOf(std::string_view location);
  static Result Read(std::string_view location);
};

}  // namespace sky
