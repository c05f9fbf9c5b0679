// Reads are bounded and refuse what is not a plain file; temporary files of
// atomic writes never collide and dead writers' leftovers are removed when
// the data folder is opened; damaged files are kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Get(const std::string& path) {
  auto text = FileSystem::ReadTextFile(path);
  return text ? *text : "(unreadable)";
}

// A process id that existed and no longer does.
pid_t DeadPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(FileSafety, ReadsRefuseWhatIsNoPlainFileOrTooLarge) {
  test::TempDataFolder folder;
  const std::string base = folder.Path();
  Put(base + "/small", "12345");
  Put(base + "/large", std::string(2000, 'x'));
  fs::create_directory(base + "/folder");
  fs::create_symlink("/dev/zero", base + "/zero");
  ASSERT_EQ(::mkfifo((base + "/pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    size_t limit;
    const char* reason;  // empty: read
  } cases[] = {
      {"small", 5, ""},
      {"large", 1999, "larger than the limit of 1999 bytes"},
      {"folder", 1 << 20, "not a regular file"},
      {"zero", 1 << 20, "not a regular file"},
      {"pipe", 1 << 20, "not a regular file"},  // would block without end if opened for a blocking read
      {"missing", 1 << 20, "No such file"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto bytes = FileSystem::ReadFile(base + "/" + c.name, &error, c.limit);
    if (*c.reason == '\0') {
      ASSERT_TRUE(bytes) << c.name << ": " << error;
      EXPECT_EQ(bytes->size(), 5u);
    } else {
      EXPECT_FALSE(bytes) << c.name;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
      EXPECT_NE(error.find(c.name), std::string::npos) << "the message names the file: " << error;
    }
  }
}

TEST(FileSafety, OpeningTheDataFolderRemovesOnlyDeadWritersTemporaryFiles) {
  test::TempDataFolder folder;
  const std::string base = folder.Path();
  fs::create_directories(base + "/gamesettings/as");
  const std::string dead = std::to_string(DeadPid());
  const std::string live = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {"/gamesettings/as/sgi.cvg.tmp." + dead + ".0", true},                 // the old naming
      {"/gamesettings/as/sgi.cvg.tmp." + dead + ".1f2e3d4c5b6a7980.12", true},  // the current naming
      {"/prefs.json.tmp." + dead + ".3", true},
      {"/prefs.json.tmp." + live + ".0", false},  // a live writer's
      {"/gamesettings/notes.tmp.txt", false},     // not a temporary file of a save
      {"/gamesettings/as/sgi.cvg.tmp.", false},
      {"/gamesettings/as/sgi.cvg.tmp.x" + dead + ".0", false},
      {"/gamesettings/as/sgi.cvg", false},
  };
  for (const Case& c : cases) Put(base + c.name, "x");
  Log::StartCapture();
  FileSystem::SetDataFolder(base);
  std::string log = Log::StopCapture();
  for (const Case& c : cases) EXPECT_EQ(!FileSystem::Exists(base + c.name), c.removed) << c.name;
  EXPECT_NE(log.find("left by an interrupted save of process " + dead), std::string::npos) << log;
}

TEST(FileSafety, LeftoversWithTheSameProcessIdNeverBlockASave) {
  // A killed writer that had this process's id left its temporary files; the names this
  // process tries first may all be taken.
  test::TempDataFolder folder;
  const std::string path = folder.Path() + "/sgi.cvg";
  for (int n = 0; n < 21; ++n) Put(path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(n), "old");
  for (int i = 0; i < 3; ++i) {
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, "generation " + std::to_string(i), &error)) << error;
    EXPECT_EQ(Get(path), "generation " + std::to_string(i));
  }
}

TEST(FileSafety, DamagedFilesAreKeptOnceEachUnderAClearName) {
  test::TempDataFolder folder;
  const std::string path = folder.Path() + "/prefs.json";
  Put(path, "");
  EXPECT_EQ(FileSystem::KeepDamagedCopy(path), "") << "an empty file holds nothing to keep";
  EXPECT_EQ(FileSystem::KeepDamagedCopy(folder.Path() + "/missing"), "");
  struct Step {
    const char* content;
    const char* keptAs;
  } steps[] = {
      {"{broken", "/prefs.json.damaged"},
      {"{broken", "/prefs.json.damaged"},     // the same bytes: no second copy
      {"{other", "/prefs.json.damaged.1"},    // different bytes: the first copy stays
      {"{broken", "/prefs.json.damaged"},
      {"{third", "/prefs.json.damaged.2"},
  };
  for (const Step& s : steps) {
    Put(path, s.content);
    Log::StartCapture();
    EXPECT_EQ(FileSystem::KeepDamagedCopy(path), folder.Path() + s.keptAs) << s.content;
    Log::StopCapture();
    EXPECT_EQ(Get(folder.Path() + s.keptAs), s.content);
  }
  EXPECT_EQ(Get(folder.Path() + "/prefs.json.damaged"), "{broken");
}

}  // namespace
}  // namespace sky
