#pragma once

#include <cstddef>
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
  // $XDG_DATA_HOME/neon-skyway, else $HOME/.local/share/neon-skyway.
  static std::string DefaultDataFolder();

  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool EnsureFolder(const std::string& path);
  static bool Exists(const std::string& path);
  static bool IsFolder(const std::string& path);
  // Size in bytes, nullopt when the file does not exist or cannot be examined.
  static std::optional<uint64_t> Size(const std::string& path);

  // Reads are bounded: a file larger than the limit is refused, not read.
  // Player files (saves, preferences) are a few hundred bytes; authored
  // content a few kilobytes.
  static constexpr size_t kPlayerFileLimit = size_t{1} << 20;
  static constexpr size_t kReadLimit = size_t{16} << 20;

  // The whole file; nullopt (and `error` set) when it cannot be read, is not
  // a regular file (a folder, a device, a pipe) or is larger than `limit`.
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string* error = nullptr,
                                                      size_t limit = kReadLimit);
  static std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr,
                                                 size_t limit = kReadLimit);

  // Copies a file that could not be read whole to "<path>.damaged" (or
  // ".damaged.1" ... when an earlier, different copy is there), so that what
  // it held survives the next save; logs the copy. An empty file, or one
  // already kept with the same bytes, gives no new copy. The copy's path, or
  // empty when none was made.
  static std::string KeepDamagedCopy(const std::string& path);

  // Removes the temporary files of atomic writes (see WriteFileAtomic) below
  // `folder` whose writing process no longer exists; logs and returns how
  // many. Runs whenever the data folder is opened.
  static int RemoveStaleTempFiles(const std::string& folder);
  // The same for the temporary files of one file only ("<path>.tmp.*"),
  // for a writer that does not own the folder (skyway-save).
  static int RemoveStaleTempFilesOf(const std::string& path);

  // Replaces the file so that a crash or power loss at any moment leaves
  // either the old or the new content: the bytes go to a temporary file in the
  // same folder, which is flushed to disk, renamed over the target, and the
  // folder is flushed. On failure the old file is left as it was, the
  // temporary file is removed, the reason is logged and false returned.
  // The temporary file is "<path>.tmp.<pid>.<token>.<n>": the process id, a
  // random token of this process and a counter, created exclusively (another
  // name is tried if one exists), so it never meets a live writer's file and
  // a dead writer's leftover never blocks a save.
  static bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                              std::string* error = nullptr);
  static bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

 private:
  static bool WriteAll(int fd, const uint8_t* data, size_t size);
  static bool RemoveIfStale(const std::string& path, const std::string& name);
};

}  // namespace sky
