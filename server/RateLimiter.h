#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace skyserver {

// A token bucket per client address: `burst` requests at once, refilled at
// `ratePerSecond`. Buckets idle long enough to be full again are forgotten so
// the table stays small. Safe to call from the server's worker threads.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  RateLimiter(double ratePerSecond, double burst) : rate_(ratePerSecond), burst_(burst) {}

  // True when the client may be served now (one token taken).
  bool Allow(const std::string& client, Clock::time_point now = Clock::now());
  size_t TrackedClients() const;

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  void ForgetIdle(Clock::time_point now);

  double rate_;
  double burst_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};

}  // namespace skyserver
