#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicStyle.h"
#include "platform/audio/SynthBuffer.h"
#include "platform/audio/SynthDrums.h"
#include "platform/audio/SynthInstruments.h"

namespace sky {

// Arranges and renders one music track from its style: four-on-the-floor kick, clap on two and
// four, hats, octave-eighth bass, supersaw chords, a sixteenth arpeggio, and a seeded lead motif
// in the lead sections, with the melodic bus through a ping-pong echo and a room and ducked under
// the kick. The result is a stereo clip of a whole number of bars that loops without a seam.
// The same style always gives the same samples.
class MusicComposer {
 public:
  // Music is rendered at 32 kHz: the synths have little content above 14 kHz and it keeps the
  // rendering of a 70-80 s track well under a second.
  static constexpr int kSampleRate = 32000;

  explicit MusicComposer(const MusicStyle& style, int sampleRate = kSampleRate);

  AudioClip Render() const;

  std::int64_t LoopFrames() const { return loopFrames_; }
  // Frame of a position in beats from the start of the loop.
  std::int64_t FrameAt(double beats) const;

 private:
  struct Motif {
    std::array<int, 8> tone{};    // index into the lead's chord tones, -1 for a rest
    std::array<int, 8> length{};  // eighths
  };

  std::vector<float> DuckCurve() const;
  void RenderDrums(SynthBuffer& dry) const;
  void RenderDrumBar(SynthBuffer& dry, const SynthDrums& drums, int bar) const;
  void RenderFill(SynthBuffer& dry, const SynthDrums& drums, int bar) const;
  void RenderBass(SynthBuffer& dry, const std::vector<float>& duck) const;
  void RenderPads(SynthBuffer& wet) const;
  void RenderArp(SynthBuffer& wet) const;
  void RenderLead(SynthBuffer& wet) const;
  Motif MakeMotif(std::uint32_t seed) const;
  std::vector<float> Master(const SynthBuffer& dry, SynthBuffer& wet, const std::vector<float>& duck) const;

  static void Hit(SynthBuffer& out, const std::vector<float>& sound, std::int64_t frame, float gain, float pan);
  // Notes of the chord on a scale degree, from `base` upward: triad, then the next octave.
  std::array<int, 6> ChordTones(int degree, int base) const;
  double SixteenthOffset(int sixteenth) const;

  const MusicStyle& style_;
  float rate_;
  std::int64_t loopFrames_;
  SynthInstruments instruments_;
  int bassBase_;  // the key's tonic between A1 and G#2
  int upperBase_; // the key's tonic between A3 and G#4
};

}  // namespace sky
