/*
 * Sends each line to whichever of stderr, an open file and an in-memory capture are on, under one
 * mutex. Format builds its text on the stack and passes it to Line, while the other calls switch
 * or drain the shared state that Line reads.
 */
#include "platform/engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace sky {
namespace {

struct LogState {
  std::mutex mutex;  // web request threads may log too
  FILE* file = nullptr;
  bool toStderr = true;
  bool capturing = false;
  std::string captured;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Line(std::string_view text) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.toStderr) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fputc('\n', s.file);
    // Flushed per line, so the lines already written are not lost in the stream buffer if the
    // process crashes.
    std::fflush(s.file);
  }
  if (s.capturing) {
    s.captured.append(text);
    s.captured.push_back('\n');
  }
}

void Log::Format(const char* fmt, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, fmt);
  int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf returns the length the full text needs: a 2000-byte message gives n = 2000 and len =
  // 1023, leaving out the terminator.
  size_t len = static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1;
  Line(std::string_view(buffer, len));
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  // On failure file is null, so Line skips it and the other outputs go on.
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetStderr(bool on) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.toStderr = on;
}

void Log::StartCapture() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.capturing = true;
  s.captured.clear();
}

std::string Log::StopCapture() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.capturing = false;
  std::string out;
  out.swap(s.captured);
  return out;
}

const std::string& Log::Captured() { return State().captured; }

}  // namespace sky
