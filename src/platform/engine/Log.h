#pragma once

#include <string>
#include <string_view>

namespace sky {

// The debug log: plain text lines to stderr and to a log file in the data folder.
// Writing a line never allocates, so game code may log from a race frame.
class Log {
 public:
  static void Line(std::string_view text);
  // printf-style; the text is formatted into a fixed buffer and cut at 1023 bytes.
  static void Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  // Opens (appending) the log file; the previous one is closed.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static void SetStderr(bool on);

  // Tests capture the log to check that a message was written.
  static void StartCapture();
  static std::string StopCapture();
  static const std::string& Captured();
};

}  // namespace sky
