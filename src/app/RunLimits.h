#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sky {

// What a run may be asked for on the command line and in a script: finite,
// positive durations no longer than a day, frame counts a day of frames at
// most, frame durations from 0.1 ms to 1 s. Anything else is refused with the
// rule, never wrapped or turned into a frozen or endless run.
struct RunLimits {
  static constexpr double kMaxSeconds = 86400.0;
  static constexpr long kMaxFrames = 10'000'000;
  static constexpr double kMinFrameDt = 1e-4;
  static constexpr double kMaxFrameDt = 1.0;

  static constexpr const char* kSecondsRule = "a number of seconds above 0 and at most 86400";
  static constexpr const char* kFramesRule = "a whole number of frames from 1 to 10000000";
  static constexpr const char* kFrameDtRule = "a frame duration from 0.0001 to 1 second";

  // The whole text as a finite double / a whole number in long's range.
  static bool ToDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(out);
  }
  static bool ToLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() + text.size() && errno != ERANGE;
  }

  static bool Seconds(const std::string& text, double& out) {
    return ToDouble(text, out) && out > 0.0 && out <= kMaxSeconds;
  }
  static bool Frames(const std::string& text, long& out) { return ToLong(text, out) && out >= 1 && out <= kMaxFrames; }
  static bool FrameDt(const std::string& text, double& out) {
    return ToDouble(text, out) && out >= kMinFrameDt && out <= kMaxFrameDt;
  }
};

}  // namespace sky
