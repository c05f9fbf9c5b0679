#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

// What plays in a section of a track (a set of these bits).
enum MusicLayer : unsigned {
  kLayerKick = 1u << 0,
  kLayerSnare = 1u << 1,
  kLayerHats = 1u << 2,
  kLayerBass = 1u << 3,
  kLayerPad = 1u << 4,
  kLayerArp = 1u << 5,
  kLayerLead = 1u << 6,
};

struct MusicSection {
  int bars = 4;
  unsigned layers = 0;
};

// The recipe of one music track: tempo, key, chord progression, sound choices and its form.
// Chords are degrees of the natural minor scale of the key (0 = i, 2 = III, 5 = VI, 6 = VII...).
struct MusicStyle {
  std::string name;
  float bpm = 120.0f;
  int tonic = 45;                      // MIDI note of the key's tonic in the bass octave (45 = A2)
  std::array<int, 4> progression{};    // one chord per `barsPerChord` bars, repeating
  int barsPerChord = 1;
  int arpPattern = 0;                  // 0 up, 1 up-down, 2 broken (1-3-2-4 ...)
  bool sixteenthHats = false;
  float padCutoff = 1800.0f;
  float arpCutoff = 2500.0f;
  float swing = 0.0f;                  // delay of the off-beat sixteenths, as a fraction of one
  std::uint32_t seed = 1;
  std::vector<MusicSection> sections;

  float BeatSeconds() const { return 60.0f / bpm; }
  float BarSeconds() const { return 4.0f * BeatSeconds(); }
  int TotalBars() const;
  float LengthSeconds() const { return static_cast<float>(TotalBars()) * BarSeconds(); }
  // Section playing in a bar (bars wrap around the loop).
  const MusicSection& SectionAt(int bar) const;
  bool SectionStartsAt(int bar) const;
  // The chord degree of a bar.
  int ChordAt(int bar) const;

  // The game's tracks: "music_menu", "music_race_1".."music_race_3", "music_event_1", "music_event_2".
  static const std::vector<MusicStyle>& All();
  static const MusicStyle* Find(const std::string& name);
};

}  // namespace sky
