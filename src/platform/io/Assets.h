#pragma once

#include <optional>
#include <string>

namespace sky {

// The folder of authored content (catalogues, texts, icons): $SKYWAY_ASSETS_DIR when set, else
// found beside the running binary (<prefix>/share/neon-skyway/assets when installed, <build>/assets
// in a build tree). The application (--assets-dir) or a test may point it elsewhere.
class Assets {
 public:
  static constexpr const char* kEnvironmentVariable = "SKYWAY_ASSETS_DIR";

  static const std::string& Folder();
  static void SetFolder(std::string folder);
  // Path of a file inside the folder ("cars.json" -> "<folder>/cars.json").
  static std::string PathOf(const std::string& relative);
  // The file's text; nullopt with `error` set when it cannot be read.
  static std::optional<std::string> ReadText(const std::string& relative, std::string* error = nullptr);
};

}  // namespace sky
