/*
 * Holds the table of music tracks and answers questions about their form by bar number. A track is
 * a list of sections with bar counts, and a bar is located by walking that list, so no start
 * positions are stored that could go stale. Chords are worked out separately from the bar number
 * alone, which means sections and harmony line up only if the table is written that way. The table
 * is built on first use and then stays constant.
 */
#include "platform/audio/MusicStyle.h"

#include <cstddef>
#include <cassert>

namespace sky {

namespace {

constexpr unsigned kDrums = kLayerKick | kLayerSnare | kLayerHats;
// Leaves out the lead, which sections add explicitly when they want the melody.
constexpr unsigned kFull = kDrums | kLayerBass | kLayerPad | kLayerArp;

// The values are positional and follow the field order of MusicStyle; the two neighbouring cutoffs
// are both floats, so swapping them would still compile. Each section lasts a whole number of
// four-chord cycles (4 or 8 bars at one bar per chord, 8 at two), so every section and the loop
// itself begin on the first chord.
std::vector<MusicStyle> MakeStyles() {
  std::vector<MusicStyle> styles;
  // Menu: slow and wide, A minor, i-VI-III-VII over two bars each; drums come and go.
  styles.push_back(MusicStyle{"music_menu", 96.0f, 45, {0, 5, 2, 6}, 2, 1, false, 1400.0f, 1800.0f, 0.0f, 11,
                              {{8, kLayerPad | kLayerArp},
                               {8, kLayerPad | kLayerArp | kLayerBass | kLayerKick | kLayerHats},
                               {8, kFull | kLayerLead},
                               {8, kLayerPad | kLayerArp | kLayerBass | kLayerKick}}});
  // Race 1: driving, F# minor, i-VI-III-VII every bar.
  styles.push_back(MusicStyle{"music_race_1", 120.0f, 42, {0, 5, 2, 6}, 1, 0, false, 2000.0f, 2800.0f, 0.0f, 21,
                              {{4, kLayerPad | kLayerArp | kLayerHats},
                               {4, kLayerPad | kLayerArp | kLayerKick | kLayerBass},
                               {8, kFull},
                               {8, kFull | kLayerLead},
                               {4, kLayerPad | kLayerArp | kLayerBass},
                               {8, kFull | kLayerLead}}});
  // Race 2: faster, D minor, i-VII-VI-VII, sixteenth hats.
  styles.push_back(MusicStyle{"music_race_2", 128.0f, 38, {0, 6, 5, 6}, 1, 2, true, 2200.0f, 3200.0f, 0.0f, 31,
                              {{4, kLayerArp | kLayerKick | kLayerBass},
                               {8, kFull},
                               {8, kFull | kLayerLead},
                               {4, kLayerPad | kLayerArp | kLayerHats},
                               {8, kFull | kLayerLead},
                               {8, kFull}}});
  // Race 3: the hardest run, C minor, i-VI-iv-v, with a touch of swing on the sixteenths.
  styles.push_back(MusicStyle{"music_race_3", 140.0f, 36, {0, 5, 3, 4}, 1, 1, true, 2600.0f, 3600.0f, 0.12f, 41,
                              {{4, kLayerKick | kLayerBass | kLayerHats},
                               {8, kFull},
                               {8, kFull | kLayerLead},
                               {8, kLayerPad | kLayerArp | kLayerBass},
                               {8, kFull | kLayerLead},
                               {8, kFull}}});
  // Event tracks (won in events): E minor i-III-VII-VI, and G minor i-iv-VI-VII.
  styles.push_back(MusicStyle{"music_event_1", 110.0f, 40, {0, 2, 6, 5}, 2, 0, false, 1700.0f, 2400.0f, 0.0f, 51,
                              {{8, kLayerPad | kLayerArp | kLayerHats},
                               {8, kFull},
                               {8, kFull | kLayerLead},
                               {8, kFull}}});
  // Its 40 bars at 134 bpm last about 71.6 s.
  styles.push_back(MusicStyle{"music_event_2", 134.0f, 43, {0, 3, 5, 6}, 1, 2, true, 2400.0f, 3000.0f, 0.0f, 61,
                              {{4, kLayerPad | kLayerKick | kLayerHats},
                               {8, kFull},
                               {8, kFull | kLayerLead},
                               {4, kLayerPad | kLayerArp},
                               {8, kFull | kLayerLead},
                               {8, kFull}}});
  return styles;
}

}  // namespace

int MusicStyle::TotalBars() const {
  int bars = 0;
  for (const MusicSection& section : sections) bars += section.bars;
  return bars;
}

// Accepts bars before or after the loop: with 32 bars, -1 means bar 31 and 32 means bar 0. The
// total must be positive, since it is the divisor. In music_menu, bar 10 passes the first 8 bars,
// leaves 2 and lands in the second section.
const MusicSection& MusicStyle::SectionAt(int bar) const {
  assert(!sections.empty() && "a track has at least one section");
  const int total = TotalBars();
  int b = ((bar % total) + total) % total;
  for (const MusicSection& section : sections) {
    if (b < section.bars) return section;
    b -= section.bars;
  }
  return sections.back();
}

// Compares with the running sum of section lengths and does not wrap: bar 0 is a start, but
// TotalBars() is not. For music_race_1 the starts are 0, 4, 8, 16, 24 and 28.
bool MusicStyle::SectionStartsAt(int bar) const {
  int start = 0;
  for (const MusicSection& section : sections) {
    if (start == bar) return true;
    start += section.bars;
  }
  return false;
}

// Needs a bar of zero or more, because a negative step would index outside the array. With two
// bars per chord, bar 5 gives step 2 and bar 9 wraps to step 0.
int MusicStyle::ChordAt(int bar) const {
  const int step = (bar / barsPerChord) % static_cast<int>(progression.size());
  return progression[static_cast<size_t>(step)];
}

const std::vector<MusicStyle>& MusicStyle::All() {
  // Initialised once even if several threads arrive together. The vector is const, so the pointers
  // from Find() and the references held by composers stay valid until static destruction.
  static const std::vector<MusicStyle> styles = MakeStyles();
  return styles;
}

// Matches the exact name and returns nullptr if there is none, which ClipLibrary uses to tell
// music from effects.
const MusicStyle* MusicStyle::Find(const std::string& name) {
  for (const MusicStyle& style : All()) {
    if (style.name == name) return &style;
  }
  return nullptr;
}

}  // namespace sky
