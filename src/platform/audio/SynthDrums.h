#pragma once

#include <cstdint>
#include <vector>

namespace sky {

// One-shot drum sounds rendered once per track and then mixed at every hit (far cheaper than
// synthesising each hit): an 808-style kick with a pitch drop, a clap-and-tone snare, closed and
// open hats of high-passed noise, and a long crash.
class SynthDrums {
 public:
  SynthDrums(float sampleRate, std::uint32_t seed);

  const std::vector<float>& Kick() const { return kick_; }
  const std::vector<float>& Snare() const { return snare_; }
  const std::vector<float>& ClosedHat() const { return closedHat_; }
  const std::vector<float>& OpenHat() const { return openHat_; }
  const std::vector<float>& Crash() const { return crash_; }

  static std::vector<float> MakeKick(float sampleRate, float punch);
  static std::vector<float> MakeSnare(float sampleRate, std::uint32_t seed);
  static std::vector<float> MakeHat(float sampleRate, std::uint32_t seed, float decaySeconds, float length);
  static std::vector<float> MakeCrash(float sampleRate, std::uint32_t seed);

 private:
  std::vector<float> kick_;
  std::vector<float> snare_;
  std::vector<float> closedHat_;
  std::vector<float> openHat_;
  std::vector<float> crash_;
};

}  // namespace sky
