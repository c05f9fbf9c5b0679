#pragma once

#include <cstddef>
#include <array>
#include <vector>

namespace sky {

// A small room: four damped feedback combs into two all-passes per channel (the Schroeder /
// Freeverb layout), with slightly different lengths left and right for width.
class SynthReverb {
 public:
  SynthReverb(float sampleRate, float roomSize, float damping, float wet);

  // Adds the reverberation to (left, right) in place.
  void operator()(float& left, float& right);

 private:
  struct Comb {
    std::vector<float> buffer;
    size_t position = 0;
    float store = 0.0f;
    float Process(float input, float feedback, float damp);
  };
  struct AllPass {
    std::vector<float> buffer;
    size_t position = 0;
    float Process(float input);
  };
  struct Channel {
    std::array<Comb, 4> combs;
    std::array<AllPass, 2> allPasses;
    float Process(float input, float feedback, float damp);
  };

  static Channel MakeChannel(float sampleRate, int spread);

  Channel left_;
  Channel right_;
  float feedback_;
  float damp_;
  float wet_;
};

}  // namespace sky
