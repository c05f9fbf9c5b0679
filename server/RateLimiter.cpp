/*
 * Refills buckets without a timer: Allow works out a client's tokens from the time since its
 * previous call, then takes one if it can.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace skyserver {

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (buckets_.size() > 4096) ForgetIdle(now);
  auto [it, fresh] = buckets_.try_emplace(client, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    double elapsed = std::chrono::duration<double>(now - b.last).count();
    // At rate 200, a gap of 5 ms adds one token; a negative gap adds none.
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, elapsed) * rate_);
    b.last = now;
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

size_t RateLimiter::TrackedClients() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buckets_.size();
}

// The caller must hold mutex_. With burst 2000 and rate 200, a bucket idle for 10 s would be full,
// so starting it afresh later changes nothing.
void RateLimiter::ForgetIdle(Clock::time_point now) {
  const double refillSeconds = burst_ / rate_;
  std::erase_if(buckets_, [&](const auto& entry) {
    return std::chrono::duration<double>(now - entry.second.last).count() >= refillSeconds;
  });
}

}  // namespace skyserver
