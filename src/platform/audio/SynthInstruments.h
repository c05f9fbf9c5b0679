#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SynthBuffer.h"

namespace sky {

// The melodic instruments of the music, each rendering one note (or chord) into a loop buffer:
// a filtered saw bass, a detuned supersaw pad, a plucked pulse arpeggio and a vibrato lead.
// The bass follows a gain curve over the loop (one value a frame) so the arrangement can duck it
// under the kick (side-chain pumping).
class SynthInstruments {
 public:
  struct Note {
    std::int64_t start = 0;   // frame of the note's start in the loop
    std::int64_t length = 0;  // frames until release
    int midi = 60;
    float gain = 1.0f;
    float pan = 0.0f;         // -1 left .. 1 right
  };

  explicit SynthInstruments(float sampleRate) : sampleRate_(sampleRate) {}

  void Bass(SynthBuffer& out, const Note& note, const std::vector<float>& duck) const;
  // Notes of one chord held together; cutoff is the filter's centre, swept slowly over the chord.
  void Pad(SynthBuffer& out, const std::vector<int>& midiNotes, std::int64_t start, std::int64_t length,
           float gain, float cutoff, std::uint32_t seed) const;
  void Pluck(SynthBuffer& out, const Note& note, float cutoff) const;
  void Lead(SynthBuffer& out, const Note& note) const;

  static double MidiToHz(double midi);

 private:
  float sampleRate_;
};

}  // namespace sky
