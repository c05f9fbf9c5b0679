/*
 * Checks what the process-wide Log puts in its file: which levels pass, how repeated lines are
 * folded into counts, and when the file is rotated. The fixture opens a log in a temporary folder,
 * the tests write lines and flush, then read the file back as plain text and count substrings. The
 * last test uses the in-memory capture instead, which opens no file.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// Reads through a stream of its own, so it sees only what has already reached the file; hence the
// Flush before most reads. A file that cannot be opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Each test writes its own log file and puts the process's log back as the game leaves it.
class LogFile : public ::testing::Test {
 protected:
  void TearDown() override {
    // Log is static state shared by all tests in the process. The file is closed here, before
    // folder_ is destroyed.
    Log::CloseFile();
    Log::SetFileLevel(LogLevel::Info);
    Log::SetStderr(true);
  }
  std::string Open(size_t limit = Log::kDefaultFileLimit) {
    path_ = folder_.Path() + "/skyway.log";
    EXPECT_TRUE(Log::OpenFile(path_, limit));
    return path_;
  }
  test::TempDataFolder folder_;
  std::string path_;
};

TEST_F(LogFile, PerFrameDiagnosticsStayOutOfTheFileUnlessVerbose) {
  std::string path = Open();
  Log::Debug("steering to the left");
  Log::Line("a race started");
  Log::Warning("the statistics file %s is damaged", "bat.mv");
  Log::Flush();
  std::string text = Read(path);
  EXPECT_EQ(Count(text, "steering to the left"), 0u);
  EXPECT_EQ(Count(text, "a race started"), 1u);
  EXPECT_EQ(Count(text, "the statistics file bat.mv is damaged"), 1u);

  // The new level applies to the file already open; no reopening is needed.
  Log::SetFileLevel(LogLevel::Debug);
  Log::Debug("steering to the right");
  Log::Flush();
  EXPECT_EQ(Count(Read(path), "steering to the right"), 1u);
}

TEST_F(LogFile, AlternatingRepeatsAreCountedNotWritten) {
  std::string path = Open();
  // Two enemies steering in turn, as in a race: the lines interleave.
  for (int i = 0; i < 500; ++i) {
    Log::Line("уйти в лево");
    // Runs for even i only, so 250 times against 500 for the other line.
    if (i % 2 == 0) Log::Line("уйти вправо");
  }
  Log::Line("boss destroyed");
  Log::Flush();
  std::string text = Read(path);
  // The newline in the pattern tells a written line from its mention in a count, where a bracket
  // follows the text. The first of 500 is written and the other 499 are counted; likewise 1 and
  // 249.
  EXPECT_EQ(Count(text, "уйти в лево\n"), 1u);
  EXPECT_EQ(Count(text, "уйти вправо\n"), 1u);
  EXPECT_EQ(Count(text, "(repeated 499 times: уйти в лево)"), 1u) << text;
  EXPECT_EQ(Count(text, "(repeated 249 times: уйти вправо)"), 1u) << text;
  EXPECT_EQ(Count(text, "boss destroyed"), 1u);
}

TEST_F(LogFile, ALineNoLongerRecentIsWrittenAgainAfterItsCount) {
  std::string path = Open();
  Log::Line("take a damage :6");
  Log::Line("take a damage :6");
  // Enough other lines to push it out of the recent ones.
  for (int i = 0; i < 20; ++i) Log::Format("line %d", i);
  Log::Line("take a damage :6");
  Log::Flush();
  std::string text = Read(path);
  // Written at first sight and again after it was pushed out; the second call in between went into
  // the count.
  EXPECT_EQ(Count(text, "take a damage :6\n"), 2u);
  EXPECT_EQ(Count(text, "(repeated 1 times: take a damage :6)"), 1u);
  // The count appears among the filler lines, when the line is pushed out, and not at the final
  // flush.
  EXPECT_LT(text.find("(repeated 1 times"), text.find("line 19"));
}

TEST_F(LogFile, EndlessRepeatsAreReportedAsTheyGrow) {
  std::string path = Open();
  // The first line is written, which leaves two full batches of repeats. Each report counts its
  // own batch, so the text says 10000 twice and never 20000.
  for (int i = 0; i < 2 * Log::kRepeatReport + 1; ++i) Log::Line("выстрел");
  std::string text = Read(path);  // no flush: the counts arrive while the line goes on
  EXPECT_EQ(Count(text, "(repeated 10000 times: выстрел)"), 2u) << text;
}

TEST_F(LogFile, TheFileIsRotatedAtItsLimitKeepingOnePreviousFile) {
  const size_t limit = 4096;
  std::string path = Open(limit);
  // Each line is different, so none is folded into a count. At 28 bytes a line this writes about
  // 84000 bytes, some twenty times the limit, which forces many rotations.
  for (int i = 0; i < 3000; ++i) Log::Format("distinct line number %06d", i);
  Log::Flush();
  auto size = FileSystem::Size(path);
  auto previous = FileSystem::Size(path + ".1");
  ASSERT_TRUE(size && previous);
  EXPECT_LT(*size, limit);
  // The rotated file may pass the limit slightly, by the line that filled it.
  EXPECT_LT(*previous, limit + 64);
  EXPECT_FALSE(FileSystem::Exists(path + ".2"));
  EXPECT_NE(Read(path).find("distinct line number 002999"), std::string::npos);
}

TEST_F(LogFile, ReopeningAnOversizedFileRotatesIt) {
  std::string path = folder_.Path() + "/skyway.log";
  ASSERT_TRUE(FileSystem::WriteFileAtomic(path, std::string(10000, 'x') + "\n"));
  ASSERT_TRUE(Log::OpenFile(path, 4096));
  Log::Line("fresh start");
  Log::Flush();
  // Rotation happened on opening, before the first line, so the old 10001 bytes moved away whole.
  EXPECT_EQ(Read(path), "fresh start\n");
  EXPECT_EQ(FileSystem::Size(path + ".1").value_or(0), 10001u);
}

TEST(LogCapture, TestsSeeEveryLineOfEveryLevel) {
  Log::StartCapture();
  Log::Debug("hold");
  Log::Debug("hold");
  Log::Line("No free bullets");
  std::string captured = Log::StopCapture();
  // Capture applies neither the level filter nor the folding of repeats.
  EXPECT_EQ(captured, "hold\nhold\nNo free bullets\n");
}

}  // namespace
}  // namespace sky
