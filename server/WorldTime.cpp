/*
 * Turns a microsecond timestamp into the Moscow time answer, using a fixed offset instead of the
 * system's time zone data.
 */
#include "WorldTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace skyserver {
namespace {

constexpr int64_t kMoscowOffsetSeconds = 3 * 3600;

// Rounds down where plain division rounds toward zero, so times before the epoch keep a
// non-negative fraction: -1 microsecond becomes second -1 and 999999 micros.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string MoscowTimeJson(int64_t unixMicros) {
  const int64_t unixSeconds = FloorDiv(unixMicros, 1000000);
  const int64_t micros = unixMicros - unixSeconds * 1000000;
  // Shifting the seconds first makes gmtime_r yield Moscow wall-clock fields; unixtime below stays
  // unshifted.
  const std::time_t local = static_cast<std::time_t>(unixSeconds + kMoscowOffsetSeconds);
  std::tm tm{};
  gmtime_r(&local, &tm);
  char datetime[64];
  std::snprintf(datetime, sizeof datetime, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld+03:00", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>(micros));
  char json[256];
  std::snprintf(json, sizeof json,
                "{\"timezone\":\"Europe/Moscow\",\"utc_offset\":\"+03:00\",\"datetime\":\"%s\","
                "\"unixtime\":%lld,\"day_of_week\":%d}",
                datetime, static_cast<long long>(unixSeconds), tm.tm_wday);
  return json;
}

int64_t NowUnixMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace skyserver
