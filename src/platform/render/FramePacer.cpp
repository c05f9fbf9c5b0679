#include "platform/render/FramePacer.h"

namespace sky {

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, int framesPerSecond) {
  if (framesPerSecond <= 0) {
    rate_ = 0;
    return now;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  const Clock::time_point slot = due_ + period;
  if (rate_ != framesPerSecond || now > slot + period) {
    // The first paced frame, a new rate, or a stall of more than a period: a new grid from now.
    rate_ = framesPerSecond;
    due_ = now;
    return now;
  }
  due_ = slot;
  // A frame that missed its slot by less than a period starts at once and keeps the grid.
  return slot > now ? slot : now;
}

}  // namespace sky
