/*
 * Makes a new temporary folder the data folder for the life of an object, then restores the folder
 * that was current before. Objects must therefore end in the reverse order of their making, as
 * nested scopes do.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/io/FileSystem.h"

namespace sky::test {

// A fresh, empty data folder for one test; removed afterwards.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyway-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern must be writable and afterwards holds
    // the real name.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    previous_ = FileSystem::DataFolder();
    FileSystem::SetDataFolder(path_);
  }
  ~TempDataFolder() {
    FileSystem::SetDataFolder(previous_);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace sky::test
