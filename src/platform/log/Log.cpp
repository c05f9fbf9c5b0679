/*
 * Sends levelled lines to stderr and a size-limited file, folding repeats of recent lines into
 * counts. The printf-style calls format into a stack buffer and meet in Log::Write, which checks
 * the thresholds, looks the text up in the recent slots, and then either counts it or emits it.
 * One static LogState holds the sinks, thresholds and slots; the helpers that take it expect the
 * caller to hold its mutex, which is not recursive. Pending counts come out through ReportRepeats,
 * and this must happen before a slot is reused or the file is closed.
 */
#include "platform/log/Log.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace sky {
namespace {

// Up to eight different lines written in rotation all fold. With nine in strict rotation, each
// pushes out the one due next and none fold.
constexpr size_t kRecentLines = 8;
constexpr size_t kKeptText = 240;  // enough to tell lines apart and to name the repeated one

struct RecentLine {
  // The hash and the length cover the whole line, while text holds just its first kKeptText bytes
  // and has no terminator.
  uint64_t hash = 0;
  size_t length = 0;
  char text[kKeptText] = {};
  LogLevel level = LogLevel::Info;
  int repeats = 0;
  uint64_t lastUse = 0;
  bool used = false;
};

struct LogState {
  std::mutex mutex;  // web request threads may log too
  FILE* file = nullptr;
  char path[PATH_MAX] = {};
  // Two bytes more than path, for the ".1" suffix.
  char previousPath[PATH_MAX + 2] = {};
  size_t fileBytes = 0;
  size_t fileLimit = Log::kDefaultFileLimit;
  LogLevel stderrLevel = LogLevel::Warning;
  LogLevel fileLevel = LogLevel::Info;
  RecentLine recent[kRecentLines];
  uint64_t tick = 0;
  bool capturing = false;
  std::string captured;
};

LogState& State() {
  // Built on first use, so logging also works from the initialisers of other statics.
  static LogState state;
  return state;
}

uint64_t HashOf(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Off is the highest value, so as a threshold it lets through nothing but Off itself, which the
// second test excludes.
bool Reaches(LogLevel level, LogLevel threshold) { return level >= threshold && level != LogLevel::Off; }

void Rotate(LogState& s) {
  // Needs an open file. If the new one cannot be opened, s.file becomes null and lines go on to
  // stderr alone.
  std::fclose(s.file);
  std::rename(s.path, s.previousPath);
  s.file = std::fopen(s.path, "w");
  s.fileBytes = 0;
}

void Emit(LogState& s, LogLevel level, std::string_view text) {
  if (Reaches(level, s.stderrLevel)) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file && Reaches(level, s.fileLevel)) {
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fputc('\n', s.file);
    // Flushed per line, so the last lines survive if the process crashes.
    std::fflush(s.file);
    s.fileBytes += text.size() + 1;
    // Checked after writing, so a line is never split over two files, though the last one may take
    // the file past the limit.
    if (s.fileBytes >= s.fileLimit) Rotate(s);
  }
}

// Goes straight to Emit, not Log::Write: the mutex is already held, and the count line must not be
// folded or captured itself.
void ReportRepeats(LogState& s, RecentLine& line) {
  if (line.repeats == 0) return;
  // The wording takes 19 bytes and the count at most 10 digits, so 64 spare bytes are enough for
  // both and the terminator.
  char buffer[kKeptText + 64];
  int n = std::snprintf(buffer, sizeof buffer, "(repeated %d times: %.*s)", line.repeats,
                        static_cast<int>(line.length < kKeptText ? line.length : kKeptText), line.text);
  if (n > 0) Emit(s, line.level, std::string_view(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1));
  line.repeats = 0;
}

RecentLine* FindRecent(LogState& s, uint64_t hash, std::string_view text) {
  for (RecentLine& line : s.recent) {
    if (!line.used || line.hash != hash || line.length != text.size()) continue;
    // Beyond kKeptText bytes there is nothing left to compare, so two long lines match on hash,
    // length and their first 240 bytes.
    size_t compared = text.size() < kKeptText ? text.size() : kKeptText;
    if (std::memcmp(line.text, text.data(), compared) == 0) return &line;
  }
  return nullptr;
}

RecentLine& SlotForNewLine(LogState& s) {
  RecentLine* oldest = &s.recent[0];
  for (RecentLine& line : s.recent) {
    if (!line.used) return line;
    if (line.lastUse < oldest->lastUse) oldest = &line;
  }
  // The evicted line's count is written before its slot is overwritten, and so also before the new
  // line appears.
  ReportRepeats(s, *oldest);
  return *oldest;
}

void Remember(RecentLine& slot, LogLevel level, uint64_t hash, std::string_view text, uint64_t tick) {
  slot.used = true;
  slot.hash = hash;
  slot.length = text.size();
  slot.level = level;
  slot.repeats = 0;
  slot.lastUse = tick;
  size_t kept = text.size() < kKeptText ? text.size() : kKeptText;
  std::memcpy(slot.text, text.data(), kept);
}

void FormatInto(LogLevel level, const char* fmt, va_list args) {
  char buffer[1024];
  int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  if (n < 0) return;
  // vsnprintf returns the length the full text would need: for 3000 bytes, n is 3000 but the
  // buffer holds 1023.
  size_t len = static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1;
  Log::Write(level, std::string_view(buffer, len));
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Comes before the thresholds and the folding, so a capture also sees lines that no sink takes.
  if (s.capturing) {
    s.captured.append(text);
    s.captured.push_back('\n');
  }
  bool anySink = Reaches(level, s.stderrLevel) || (s.file && Reaches(level, s.fileLevel));
  // A line that no sink wants takes no slot, so hidden debug output cannot push visible lines out
  // of the recent set.
  if (!anySink) return;
  uint64_t hash = HashOf(text);
  ++s.tick;
  if (RecentLine* seen = FindRecent(s, hash, text)) {
    seen->lastUse = s.tick;
    // The first occurrence is not counted: 10001 identical lines give the line once and then one
    // report of 10000, after which the count restarts at zero.
    if (++seen->repeats >= kRepeatReport) ReportRepeats(s, *seen);
    return;
  }
  RecentLine& slot = SlotForNewLine(s);
  Emit(s, level, text);
  Remember(slot, level, hash, text, s.tick);
}

void Log::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatInto(LogLevel::Info, fmt, args);
  va_end(args);
}

void Log::DebugFormat(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatInto(LogLevel::Debug, fmt, args);
  va_end(args);
}

void Log::Warning(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatInto(LogLevel::Warning, fmt, args);
  va_end(args);
}

void Log::Error(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatInto(LogLevel::Error, fmt, args);
  va_end(args);
}

bool Log::OpenFile(const std::string& path, size_t sizeLimit) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // These counts belong to lines in the old file, so they are written before it closes.
  for (RecentLine& line : s.recent) ReportRepeats(s, line);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  // The old file is already closed here, so a refused path leaves the log without a file.
  if (path.size() >= sizeof s.path) return false;
  std::snprintf(s.path, sizeof s.path, "%s", path.c_str());
  std::snprintf(s.previousPath, sizeof s.previousPath, "%s.1", path.c_str());
  s.fileLimit = sizeLimit > 0 ? sizeLimit : kDefaultFileLimit;
  s.file = std::fopen(s.path, "a");
  if (!s.file) return false;
  long end = std::ftell(s.file);
  // Existing content counts towards the limit, so a file that is already full is rotated at once.
  s.fileBytes = end > 0 ? static_cast<size_t>(end) : 0;
  if (s.fileBytes >= s.fileLimit) Rotate(s);
  // Rotate may have failed to open the fresh file.
  return s.file != nullptr;
}

void Log::Flush() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (RecentLine& line : s.recent) ReportRepeats(s, line);
  if (s.file) std::fflush(s.file);
  std::fflush(stderr);
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (RecentLine& line : s.recent) ReportRepeats(s, line);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

// Turning it on sets Warning, whatever threshold was in force before.
void Log::SetStderr(bool on) { SetStderrLevel(on ? LogLevel::Warning : LogLevel::Off); }

void Log::SetStderrLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.stderrLevel = level;
}

void Log::SetFileLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.fileLevel = level;
}

void Log::SetVerbose() {
  // Each setter takes the lock itself, so it must not be held here.
  SetStderrLevel(LogLevel::Debug);
  SetFileLevel(LogLevel::Debug);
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
  // Hands the text over and leaves the capture buffer empty.
  out.swap(s.captured);
  return out;
}

// Refers to the live buffer, which grows with further lines and is emptied by StopCapture.
const std::string& Log::Captured() { return State().captured; }

}  // namespace sky
