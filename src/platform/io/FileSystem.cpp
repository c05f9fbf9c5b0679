#include "platform/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"

namespace sky {

namespace {

std::string& DataFolderStorage() {
  static std::string folder;
  return folder;
}

std::string DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/neon-skyway";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/neon-skyway";
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

const std::string& FileSystem::DataFolder() {
  std::string& folder = DataFolderStorage();
  if (folder.empty()) {
    folder = DefaultDataFolder();
    EnsureFolder(folder);
  }
  return folder;
}

void FileSystem::SetDataFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  DataFolderStorage() = std::move(folder);
  EnsureFolder(DataFolderStorage());
}

bool FileSystem::EnsureFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return IsFolder(path);
}

bool FileSystem::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool FileSystem::IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<uint64_t> FileSystem::Size(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> FileSystem::ReadFile(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = ErrnoText("cannot open", path);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = ErrnoText("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> FileSystem::ReadTextFile(const std::string& path, std::string* error) {
  auto bytes = ReadFile(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool FileSystem::WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                 std::string* error) {
  static std::atomic<unsigned> counter{0};
  std::string folder = ParentOf(path);
  std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  std::string failure;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    failure = ErrnoText("cannot create", temp);
  } else {
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
      failure = ErrnoText("cannot write", temp);
    } else if (::fsync(fd) != 0) {
      failure = ErrnoText("cannot flush", temp);
    }
    if (::close(fd) != 0 && failure.empty()) failure = ErrnoText("cannot close", temp);
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
      failure = ErrnoText("cannot replace", path);
    }
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    Log::Format("save failed, previous file kept: %s", failure.c_str());
    if (error) *error = failure;
    return false;
  }
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    if (::fsync(dir) != 0) Log::Format("cannot flush folder %s: %s", folder.c_str(), std::strerror(errno));
    ::close(dir);
  }
  return true;
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& text, std::string* error) {
  return WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

}  // namespace sky
