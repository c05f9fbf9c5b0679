/*
 * Runs two equally long ring buffers with one shared position. A mono 1.0 with mix 0.35 and
 * feedback 0.3 returns as 0.35 left, then 0.105 right, before damping.
 */
#include "platform/audio/SynthDelay.h"

#include <cstddef>
#include <algorithm>

namespace sky {

// At least one slot must exist, since operator() reads before it wraps.
SynthDelay::SynthDelay(float sampleRate, float seconds, float feedback, float mix, float dampHz)
    : left_(static_cast<size_t>(std::max(1.0f, seconds * sampleRate)), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(feedback),
      mix_(mix) {
  dampLeft_.Set(dampHz, 0.0f, sampleRate);
  dampRight_.Set(dampHz, 0.0f, sampleRate);
}

void SynthDelay::operator()(float& left, float& right) {
  // Both old values are read before their slots are overwritten.
  const float echoLeft = left_[position_];
  const float echoRight = right_[position_];
  // Mono input enters on the left; the feedback crosses over each time.
  left_[position_] = dampLeft_.Low(0.5f * (left + right) + echoRight * feedback_);
  right_[position_] = dampRight_.Low(echoLeft * feedback_);
  position_ = position_ + 1 == left_.size() ? 0 : position_ + 1;
  left += echoLeft * mix_;
  right += echoRight * mix_;
}

}  // namespace sky
