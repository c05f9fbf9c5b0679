/*
 * Runs the file functions against a real folder on disk: atomic writes that succeed or fail, reads
 * and sizes of present and absent files, folder creation and the data folder setting. Each test
 * first makes a TempDataFolder and builds its paths under it, so no test meets another's files.
 * Failures are judged by the error text or the state left on disk as well as by the return value.
 */
#include "platform/io/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(FileSystem, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  test::TempDataFolder folder;
  std::string path = folder.Path() + "/save.bin";
  ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("old content")));
  ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("new")));
  EXPECT_EQ(FileSystem::ReadFile(path).value(), Bytes("new"));
  EXPECT_EQ(FileSystem::Size(path).value(), 3u);
  // The folder started empty, so a single entry means the target alone is left; a forgotten
  // temporary file would make it two.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(FileSystem, FailedWriteKeepsTheOldFileAndLogsTheReason) {
  test::TempDataFolder folder;
  // The temporary name (target + ".tmp.<pid>.<n>") exceeds the file-name limit,
  // so the write fails before the target is touched.
  std::string path = folder.Path() + "/" + std::string(250, 'a');
  {
    // Plain stdio creates the old file because the atomic write cannot: 250 characters fit a limit
    // of 255, but the suffix adds at least 8.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("previous", f);
    std::fclose(f);
  }
  Log::StartCapture();
  std::string error;
  EXPECT_FALSE(FileSystem::WriteFileAtomic(path, Bytes("replacement"), &error));
  std::string log = Log::StopCapture();
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_NE(log.find("previous file kept"), std::string::npos) << log;
  EXPECT_EQ(FileSystem::ReadFile(path).value(), Bytes("previous"));
}

TEST(FileSystem, WriteIntoMissingFolderFails) {
  test::TempDataFolder folder;
  std::string error;
  EXPECT_FALSE(FileSystem::WriteFileAtomic(folder.Path() + "/no/such/file", Bytes("x"), &error));
  // The parent must not appear either, since a write does not create missing folders.
  EXPECT_FALSE(FileSystem::Exists(folder.Path() + "/no"));
}

TEST(FileSystem, ReadOfMissingFileGivesError) {
  test::TempDataFolder folder;
  std::string error;
  EXPECT_FALSE(FileSystem::ReadFile(folder.Path() + "/absent", &error).has_value());
  EXPECT_NE(error.find("absent"), std::string::npos);
  EXPECT_FALSE(FileSystem::Size(folder.Path() + "/absent").has_value());
}

TEST(FileSystem, EnsureFolderMakesParents) {
  test::TempDataFolder folder;
  std::string deep = folder.Path() + "/gamesettings/as";
  EXPECT_TRUE(FileSystem::EnsureFolder(deep));
  EXPECT_TRUE(FileSystem::IsFolder(folder.Path() + "/gamesettings"));
  EXPECT_TRUE(FileSystem::IsFolder(deep));
}

TEST(FileSystem, OverriddenDataFolderHasNoTrailingSeparator) {
  test::TempDataFolder folder;
  EXPECT_EQ(FileSystem::DataFolder(), folder.Path());
  // The slash given here must be dropped, so that callers can append "/name" without doubling it.
  FileSystem::SetDataFolder(folder.Path() + "/");
  EXPECT_EQ(FileSystem::DataFolder(), folder.Path()) << "no trailing separator";
}

}  // namespace
}  // namespace sky
