#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sky {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The debug log: plain text lines with a level, to stderr and to a log file.
// - stderr shows warnings and errors unless the threshold is lowered (--verbose) or raised (--quiet);
//   the file takes information and above (everything with --verbose).
// - A line repeated while it is one of the few most recent lines is counted instead of written
//   again; the count follows as "(repeated N times: ...)" once the line is no longer recent, every
//   kRepeatReport repeats, and when the log is flushed or closed.
// - The file is rotated when it passes its size limit: the old one becomes "<name>.1" (replacing any
//   earlier one) and a fresh file starts, so the log never holds more than twice the limit.
// Writing a line never allocates, so game code may log from a race frame.
class Log {
 public:
  static constexpr size_t kDefaultFileLimit = 1u << 20;
  static constexpr int kRepeatReport = 10000;

  // Information lines (the game's own diagnostics that are not per frame).
  static void Line(std::string_view text) { Write(LogLevel::Info, text); }
  // printf-style information; the text is formatted into a fixed buffer and cut at 1023 bytes.
  static void Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  // Per-frame diagnostics: kept out of the console and, unless verbose, out of the file.
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void DebugFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Write(LogLevel level, std::string_view text);

  // Opens (appending) the log file; the previous one is closed.
  static bool OpenFile(const std::string& path, size_t sizeLimit = kDefaultFileLimit);
  static void CloseFile();
  // Writes the pending repeat counts and flushes the file.
  static void Flush();
  static void SetStderr(bool on);  // off: nothing on stderr; on: the default threshold
  static void SetStderrLevel(LogLevel level);
  static void SetFileLevel(LogLevel level);
  // --verbose: every level on stderr and in the file.
  static void SetVerbose();

  // Tests capture the log (every level, every line, no repeat folding) to check what was written.
  static void StartCapture();
  static std::string StopCapture();
  static const std::string& Captured();
};

}  // namespace sky
