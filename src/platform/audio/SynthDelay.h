#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/SynthFilter.h"

namespace sky {

// Ping-pong echo: the left input echoes on the right and back, each repeat darker (a low-pass in
// the feedback path). `mix` is the level of the echoes added to the dry signal.
class SynthDelay {
 public:
  SynthDelay(float sampleRate, float seconds, float feedback, float mix, float dampHz);

  // Adds the echoes to (left, right) in place.
  void operator()(float& left, float& right);

 private:
  std::vector<float> left_;
  std::vector<float> right_;
  size_t position_ = 0;
  float feedback_;
  float mix_;
  SynthFilter dampLeft_;
  SynthFilter dampRight_;
};

}  // namespace sky
