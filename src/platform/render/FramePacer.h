#pragma once

#include <chrono>

namespace sky {

// When the next frame may start, to hold a frame rate without drift: frames are due on a
// fixed grid of the frame period, so a frame that ends early waits for its slot and the
// average rate is the target itself; a frame that missed its slot starts at once and the
// grid holds. A stall of more than a period starts a new grid (no burst of catch-up frames).
// The caller sleeps until the time returned; nothing here waits.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // For a frame that ended at `now`: when the next one may start (`now` itself when it is
  // already due, for the first paced frame, or when `framesPerSecond` <= 0 asks for none).
  Clock::time_point Next(Clock::time_point now, int framesPerSecond);

 private:
  Clock::time_point due_{};
  int rate_ = 0;
};

}  // namespace sky
