#pragma once

#include <cstdint>
#include <string>

namespace skyserver {

// The world-time answer for the Moscow zone (UTC+3 all year since 2014):
// {"datetime":"2026-12-24T05:13:40.123456+03:00","unixtime":1798085620,...}.
// `unixMicros` is microseconds since the epoch (UTC).
std::string MoscowTimeJson(int64_t unixMicros);

// The machine's clock in microseconds since the epoch.
int64_t NowUnixMicros();

}  // namespace skyserver
