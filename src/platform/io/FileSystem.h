#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky {

// The per-application persistent data folder and the file operations the game
// needs on it. Paths are plain strings; the game builds them by concatenating
// DataFolder() (no trailing separator) with its own folder and file literals.
class FileSystem {
 public:
  // $XDG_DATA_HOME/neon-skyway, else $HOME/.local/share/neon-skyway, unless
  // overridden by SetDataFolder (--data-dir, tests). Created on first use.
  static const std::string& DataFolder();
  static void SetDataFolder(std::string folder);

  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool EnsureFolder(const std::string& path);
  static bool Exists(const std::string& path);
  static bool IsFolder(const std::string& path);
  // Size in bytes, nullopt when the file does not exist or cannot be examined.
  static std::optional<uint64_t> Size(const std::string& path);

  // The whole file; nullopt (and `error` set) when it cannot be read.
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string* error = nullptr);
  static std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr);

  // Replaces the file so that a crash or power loss at any moment leaves
  // either the old or the new content: the bytes go to a temporary file in the
  // same folder, which is flushed to disk, renamed over the target, and the
  // folder is flushed. On failure the old file is left as it was, the
  // temporary file is removed, the reason is logged and false returned.
  static bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                              std::string* error = nullptr);
  static bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

 private:
  static bool WriteAll(int fd, const uint8_t* data, size_t size);
};

}  // namespace sky
