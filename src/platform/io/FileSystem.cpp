/*
 * Locates and opens the data folder, reads files under a size limit and replaces files atomically.
 * WriteFileAtomic puts its process id into the temporary file's name; the cleanup functions read
 * it back through TempFileOwner and delete only files whose writer is gone, so both sides must
 * agree on the name format. Opening the data folder, at its first use or in SetDataFolder, runs
 * that cleanup. The chosen folder lives in one static string, empty until then.
 */
#include "platform/io/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/log/Log.h"

namespace sky {

namespace {

std::string& DataFolderStorage() {
  static std::string folder;
  return folder;
}

std::string DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/neon-skyway";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/neon-skyway";
}

// "a/b" gives "a", "b" gives "." and "/b" gives "/".
std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Reads errno, so it must run before any other call that could change it, such as close.
std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

constexpr std::string_view kTempMark = ".tmp.";

// A random token drawn once per process, part of every temporary file name.
const std::string& ProcessToken() {
  static const std::string token = [] {
    std::random_device device;
    // Two draws of 8 hex digits each plus the terminating zero; TempFileOwner accepts only hex
    // digits and dots in this part of the name.
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return std::string(text);
  }();
  return token;
}

// The writer's process id when `name` is one of our temporary files
// ("<file>.tmp.<pid>.<rest>", rest of hex digits and dots), else 0.
pid_t TempFileOwner(const std::string& name) {
  // The last mark is tried first, because the target's own name may contain one too:
  // "a.tmp.b.tmp.1234.0f.0" gives 1234.
  size_t mark = name.rfind(kTempMark);
  while (mark != std::string::npos && mark > 0) {
    size_t digits = mark + kTempMark.size();
    size_t dot = name.find('.', digits);
    // At most 9 digits keep the number below one billion, within the range of stol and pid_t.
    // Something must also follow the dot.
    bool ok = dot != std::string::npos && dot > digits && dot - digits <= 9 && dot + 1 < name.size();
    for (size_t i = digits; ok && i < dot; ++i) ok = name[i] >= '0' && name[i] <= '9';
    for (size_t i = dot + 1; ok && i < name.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(name[i])) || name[i] == '.';
    if (ok) return static_cast<pid_t>(std::stol(name.substr(digits, dot - digits)));
    mark = name.rfind(kTempMark, mark - 1);
  }
  return 0;
}

// Signal 0 only tests for the process and delivers nothing; EPERM means that it exists but belongs
// to another user.
bool ProcessExists(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

void OpenDataFolder(const std::string& folder) {
  FileSystem::EnsureFolder(folder);
  FileSystem::RemoveStaleTempFiles(folder);
}

}  // namespace

const std::string& FileSystem::DataFolder() {
  std::string& folder = DataFolderStorage();
  if (folder.empty()) {
    folder = DefaultFolder();
    OpenDataFolder(folder);
  }
  return folder;
}

// Trailing slashes go, so that joined paths and the comparison with the default folder work on one
// spelling; a lone "/" stays.
void FileSystem::SetDataFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  DataFolderStorage() = std::move(folder);
  OpenDataFolder(DataFolderStorage());
}

std::string FileSystem::DefaultDataFolder() { return DefaultFolder(); }

int FileSystem::RemoveStaleTempFiles(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Entries directly in the folder have depth 0, so files up to four folders down are examined
    // and deeper ones are skipped.
    if (it.depth() > 4) {
      it.disable_recursion_pending();
      continue;
    }
    // Kept apart from ec, so that an entry whose type cannot be read is passed over without ending
    // the walk.
    std::error_code typeError;
    if (it->is_regular_file(typeError) && RemoveIfStale(it->path().string(), it->path().filename().string())) ++removed;
  }
  return removed;
}

int FileSystem::RemoveStaleTempFilesOf(const std::string& path) {
  std::string folder = ParentOf(path);
  // For "saves/a.json" the prefix is "a.json.tmp."; subfolders are not searched.
  std::string prefix = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1) +
                       std::string(kTempMark);
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && RemoveIfStale(it->path().string(), name)) ++removed;
  }
  return removed;
}

bool FileSystem::RemoveIfStale(const std::string& path, const std::string& name) {
  pid_t owner = TempFileOwner(name);
  // An owner of 0 means the name does not fit the pattern. It must not reach kill, where 0 stands
  // for the caller's whole process group.
  if (owner <= 0 || ProcessExists(owner)) return false;
  if (::unlink(path.c_str()) != 0) return false;
  Log::Format("removed %s, left by an interrupted save of process %d", path.c_str(), static_cast<int>(owner));
  return true;
}

std::string FileSystem::KeepDamagedCopy(const std::string& path) {
  auto bytes = ReadFile(path, nullptr, kPlayerFileLimit);
  if (!bytes || bytes->empty()) return {};
  for (int n = 0; n < 100; ++n) {
    std::string copy = path + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
    if (Exists(copy)) {
      auto earlier = ReadFile(copy, nullptr, kPlayerFileLimit);
      // These bytes were kept before, so meeting the same damaged file again adds no further copy.
      if (earlier && *earlier == *bytes) return copy;
      continue;
    }
    if (!WriteFileAtomic(copy, *bytes)) return {};
    Log::Warning("kept a copy of the damaged file %s as %s", path.c_str(), copy.c_str());
    return copy;
  }
  Log::Warning("no copy kept of the damaged file %s: 100 earlier copies are there", path.c_str());
  return {};
}

bool FileSystem::EnsureFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Judged by the outcome and not by ec: a folder that was already there counts as success, a
  // plain file in its place does not.
  return IsFolder(path);
}

// stat follows symbolic links, so a link whose target is missing counts as absent.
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

std::optional<std::vector<uint8_t>> FileSystem::ReadFile(const std::string& path, std::string* error,
                                                         size_t limit) {
  // Non-blocking open, so that a pipe put in a file's place cannot stall the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = ErrnoText("cannot open", path);
    return std::nullopt;
  }
  struct stat st {};
  // Examines the opened descriptor and not the path, so the answer holds for the very file read
  // below even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "cannot read " + path + ": not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  auto tooLarge = [&] {
    if (error) *error = "cannot read " + path + ": larger than the limit of " + std::to_string(limit) + " bytes";
    ::close(fd);
    return std::nullopt;
  };
  if (static_cast<uint64_t>(st.st_size) > limit) return tooLarge();
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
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
    if (bytes.size() + static_cast<size_t>(n) > limit) return tooLarge();  // grew while being read
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> FileSystem::ReadTextFile(const std::string& path, std::string* error, size_t limit) {
  auto bytes = ReadFile(path, error, limit);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// write may take fewer bytes than offered: if it takes 4096 of 10000, the next round offers the
// remaining 5904. An interrupted call is repeated, and a size of 0 succeeds at once.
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
  // Shared by all threads, so that two saves running at once in this process try different names.
  static std::atomic<unsigned> counter{0};
  std::string folder = ParentOf(path);
  std::string prefix = path + std::string(kTempMark) + std::to_string(::getpid()) + "." + ProcessToken() + ".";
  std::string temp;
  std::string failure;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = prefix + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a name already taken is worth another try with the next number.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    failure = ErrnoText("cannot create", temp);
  } else {
    // The bytes must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on a file with missing content.
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
      failure = ErrnoText("cannot write", temp);
    } else if (::fsync(fd) != 0) {
      failure = ErrnoText("cannot flush", temp);
    }
    // The descriptor is closed after a failed write too, and an error from close is recorded only
    // when no earlier one was, so the first cause is reported.
    if (::close(fd) != 0 && failure.empty()) failure = ErrnoText("cannot close", temp);
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
      failure = ErrnoText("cannot replace", path);
    }
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    Log::Warning("save failed, previous file kept: %s", failure.c_str());
    if (error) *error = failure;
    return false;
  }
  // Flushing the folder makes the rename itself survive a power loss. The new content is already
  // in place by now, so a failed flush only warns and the save still counts as done.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    if (::fsync(dir) != 0) Log::Warning("cannot flush folder %s: %s", folder.c_str(), std::strerror(errno));
    ::close(dir);
  }
  return true;
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& text, std::string* error) {
  return WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

}  // namespace sky
