/*
 * Renders a looping stereo track by placing notes and drum hits at beat positions converted to
 * frames. Drums and bass go to a dry buffer, while chords, arpeggio and lead go to a wet one that
 * later gets echo and reverb. The duck curve is computed first, because the bass uses it while it
 * renders and the final mix applies it to the whole wet buffer. Each part walks the bars and asks
 * the style which layers and which chord are active there, so the parts stay in step without
 * sharing state. Randomness comes from seeds derived from the style, which keeps the output
 * repeatable.
 */
#include "platform/audio/MusicComposer.h"

#include <cstddef>
#include <algorithm>
#include <cmath>

#include "platform/audio/SynthDelay.h"
#include "platform/audio/SynthNoise.h"
#include "platform/audio/SynthReverb.h"
#include "platform/audio/SynthSoftClip.h"

namespace sky {

namespace {

// Semitones of the natural minor scale above its tonic.
constexpr std::array<int, 7> kMinorScale = {0, 2, 3, 5, 7, 8, 10};

// Shifts a note by whole octaves into low..low+11. The second modulo is needed because % keeps the
// sign of a negative value: Wrap(30, 33) has remainder -3, which becomes 9 and gives 42.
int Wrap(int value, int low) { return low + (((value - low) % 12) + 12) % 12; }

// Degrees outside 0..6 move to neighbouring octaves, with the division rounded down for negative
// ones. Degree 9 is octave 1, step 2, so base + 15; degree -1 is octave -1, step 6, so base - 2.
int ScaleNote(int base, int degree) {
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int step = degree - octave * 7;
  return base + 12 * octave + kMinorScale[static_cast<size_t>(step)];
}

bool Has(const MusicSection& section, unsigned layer) { return (section.layers & layer) != 0; }

}  // namespace

// Keeps a reference to the style, which must outlive the composer. The loop length is rounded once
// here: 32 bars at 96 bpm last 80 s, which is 2,560,000 frames at 32 kHz.
MusicComposer::MusicComposer(const MusicStyle& style, int sampleRate)
    : style_(style),
      rate_(static_cast<float>(sampleRate)),
      loopFrames_(static_cast<std::int64_t>(std::llround(style.LengthSeconds() * sampleRate))),
      instruments_(static_cast<float>(sampleRate)),
      bassBase_(Wrap(style.tonic, 33)),
      upperBase_(Wrap(style.tonic, 57)) {}

// Each position is rounded from the start of the loop, so rounding errors do not add up over the
// bars. Note lengths in beats are converted with it too.
std::int64_t MusicComposer::FrameAt(double beats) const {
  return static_cast<std::int64_t>(std::llround(beats * style_.BeatSeconds() * rate_));
}

// Only odd sixteenths are delayed. A swing of 0.12 moves them by 0.03 beat, since a sixteenth is
// 0.25 beat.
double MusicComposer::SixteenthOffset(int sixteenth) const {
  return sixteenth % 2 == 1 ? style_.swing * 0.25 : 0.0;
}

// Stacks every other scale degree into a triad, then folds it into the octave above the base. For
// degree 5 on base 57 the notes 65, 69 and 72 become 65, 57 and 60, sorted to 57, 60, 65 and
// repeated as 69, 72, 77. One fold is enough for degrees 0 to 6, whose highest tone lies at base +
// 17.
std::array<int, 6> MusicComposer::ChordTones(int degree, int base) const {
  std::array<int, 6> tones{};
  for (int i = 0; i < 3; ++i) {
    int note = ScaleNote(base, degree + 2 * i);
    if (note >= base + 12) note -= 12;  // keep the chord close to the base (inversions)
    tones[static_cast<size_t>(i)] = note;
  }
  std::sort(tones.begin(), tones.begin() + 3);
  for (int i = 0; i < 3; ++i) tones[static_cast<size_t>(i + 3)] = tones[static_cast<size_t>(i)] + 12;
  return tones;
}

AudioClip MusicComposer::Render() const {
  SynthBuffer dry(loopFrames_);
  SynthBuffer wet(loopFrames_);
  const std::vector<float> duck = DuckCurve();
  RenderDrums(dry);
  RenderBass(dry, duck);
  RenderPads(wet);
  RenderArp(wet);
  RenderLead(wet);
  return AudioClip(style_.name, 2, static_cast<int>(rate_), Master(dry, wet, duck));
}

// Gain over the loop: a dip after every kick that recovers within the beat (the "pump").
std::vector<float> MusicComposer::DuckCurve() const {
  std::vector<float> duck(static_cast<size_t>(loopFrames_), 1.0f);
  const int beats = style_.TotalBars() * 4;
  for (int beat = 0; beat < beats; ++beat) {
    if (!Has(style_.SectionAt(beat / 4), kLayerKick)) continue;
    const std::int64_t from = FrameAt(beat);
    // The beat's end and the loop length are rounded separately, so the clamp keeps the last beat
    // inside the curve.
    const std::int64_t to = std::min(FrameAt(beat + 1), loopFrames_);
    for (std::int64_t f = from; f < to; ++f) {
      const float t = static_cast<float>(f - from) / rate_;
      // The gain starts at 0.4 on the kick and climbs back with a time constant of 0.1 s; after
      // half a second it is about 0.996.
      duck[static_cast<size_t>(f)] = 1.0f - 0.6f * std::exp(-t / 0.1f);
    }
  }
  return duck;
}

// Equal-power panning: the squares of both gains add up to gain squared, so loudness holds across
// the stereo field. Pan 0 gives about 0.707 of the gain on each side.
void MusicComposer::Hit(SynthBuffer& out, const std::vector<float>& sound, std::int64_t frame, float gain, float pan) {
  const float l = gain * std::sqrt(0.5f * (1.0f - pan));
  const float r = gain * std::sqrt(0.5f * (1.0f + pan));
  for (size_t i = 0; i < sound.size(); ++i) {
    out.Add(frame + static_cast<std::int64_t>(i), sound[i] * l, sound[i] * r);
  }
}

void MusicComposer::RenderDrums(SynthBuffer& dry) const {
  const SynthDrums drums(rate_, style_.seed * 7919u);
  for (int bar = 0; bar < style_.TotalBars(); ++bar) {
    RenderDrumBar(dry, drums, bar);
    // SectionAt() wraps past the end but SectionStartsAt() does not, so the last bar of the track
    // gets no roll.
    const MusicSection& next = style_.SectionAt(bar + 1);
    if (style_.SectionStartsAt(bar + 1) && Has(next, kLayerSnare)) RenderFill(dry, drums, bar);
  }
}

void MusicComposer::RenderDrumBar(SynthBuffer& dry, const SynthDrums& drums, int bar) const {
  const MusicSection& section = style_.SectionAt(bar);
  const double first = bar * 4.0;
  if (Has(section, kLayerKick)) {
    for (int beat = 0; beat < 4; ++beat) Hit(dry, drums.Kick(), FrameAt(first + beat), 0.95f, 0.0f);
    // The crash marks a section's first bar, and only in sections that have the kick.
    if (style_.SectionStartsAt(bar)) Hit(dry, drums.Crash(), FrameAt(first), 0.2f, 0.3f);
  }
  // This must match the test in RenderDrums(): the roll's first hit falls on the fourth beat, so
  // the regular clap there is left out to avoid doubling it.
  const bool fillBar = style_.SectionStartsAt(bar + 1) && Has(style_.SectionAt(bar + 1), kLayerSnare);
  if (Has(section, kLayerSnare)) {
    Hit(dry, drums.Snare(), FrameAt(first + 1), 0.5f, -0.1f);
    if (!fillBar) Hit(dry, drums.Snare(), FrameAt(first + 3), 0.5f, -0.1f);
  }
  if (!Has(section, kLayerHats)) return;
  for (int s = 0; s < 16; ++s) {
    const double at = first + s * 0.25 + SixteenthOffset(s);
    // Steps 2, 6, 10 and 14 are the off-beat eighths, with the open hat on the last. The remaining
    // steps sound only in styles with sixteenth hats, louder on the beat than between.
    if (s % 4 == 2) {
      Hit(dry, (s == 14) ? drums.OpenHat() : drums.ClosedHat(), FrameAt(at), 0.3f, 0.35f);
    } else if (style_.sixteenthHats) {
      Hit(dry, drums.ClosedHat(), FrameAt(at), s % 2 == 0 ? 0.16f : 0.1f, 0.35f);
    }
  }
}

// A rising roll of claps over the last beat, into a section with drums.
void MusicComposer::RenderFill(SynthBuffer& dry, const SynthDrums& drums, int bar) const {
  for (int s = 0; s < 4; ++s) {
    const float gain = 0.22f + 0.1f * static_cast<float>(s);
    Hit(dry, drums.Snare(), FrameAt(bar * 4.0 + 3.0 + s * 0.25), gain, -0.1f);
  }
}

void MusicComposer::RenderBass(SynthBuffer& dry, const std::vector<float>& duck) const {
  for (int bar = 0; bar < style_.TotalBars(); ++bar) {
    if (!Has(style_.SectionAt(bar), kLayerBass)) continue;
    const int root = ScaleNote(bassBase_, style_.ChordAt(bar));
    // Roots eight or more semitones up drop an octave, which keeps the line between bassBase_ - 4
    // and bassBase_ + 7. Degree 5, at +8, lands on -4.
    const int low = root >= bassBase_ + 8 ? root - 12 : root;
    for (int e = 0; e < 8; ++e) {
      SynthInstruments::Note note;
      note.start = FrameAt(bar * 4.0 + e * 0.5);
      // Shorter than the 0.5 beat between notes, so repeated eighths stay separate.
      note.length = FrameAt(0.4);
      note.midi = low + (e % 2 == 1 ? 12 : 0);
      note.gain = e % 2 == 0 ? 0.42f : 0.36f;
      instruments_.Bass(dry, note, duck);
    }
  }
}

// Chords are held for as long as the chord and the pad layer last.
void MusicComposer::RenderPads(SynthBuffer& wet) const {
  const int bars = style_.TotalBars();
  int bar = 0;
  while (bar < bars) {
    if (!Has(style_.SectionAt(bar), kLayerPad)) {
      ++bar;
      continue;
    }
    const int degree = style_.ChordAt(bar);
    int end = bar + 1;
    // A new section also ends the held chord, even if the harmony stays the same.
    while (end < bars && Has(style_.SectionAt(end), kLayerPad) && style_.ChordAt(end) == degree &&
           !style_.SectionStartsAt(end)) {
      ++end;
    }
    const std::array<int, 6> tones = ChordTones(degree, upperBase_ - 5);
    const std::vector<int> notes = {tones[0], tones[1], tones[2], tones[0] - 12};
    const std::int64_t start = FrameAt(bar * 4.0);
    // The length is the difference of two rounded positions, so one chord ends on the exact frame
    // where an adjoining one starts. The start bar in the seed gives each chord its own value.
    instruments_.Pad(wet, notes, start, FrameAt(end * 4.0) - start, 0.85f, style_.padCutoff,
                     style_.seed * 131u + static_cast<std::uint32_t>(bar));
    bar = end;
  }
}

void MusicComposer::RenderArp(SynthBuffer& wet) const {
  static constexpr std::array<int, 10> kUpDown = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
  static constexpr std::array<int, 8> kBroken = {0, 2, 1, 3, 2, 4, 3, 5};
  // The counter runs on across bars instead of restarting. With the six-step pattern, 16 steps
  // leave a remainder of 4, so the next bar begins on tone 4 and the figure shifts against the
  // beat.
  int step = 0;
  for (int bar = 0; bar < style_.TotalBars(); ++bar) {
    if (!Has(style_.SectionAt(bar), kLayerArp)) continue;
    const std::array<int, 6> tones = ChordTones(style_.ChordAt(bar), upperBase_);
    // The filter opens and closes over eight bars, so the arpeggio moves even when the chords repeat.
    const float sweep = 0.6f + 0.4f * std::sin(6.2831853f * static_cast<float>(bar % 8) / 8.0f);
    for (int s = 0; s < 16; ++s, ++step) {
      int index = step % 6;
      if (style_.arpPattern == 1) index = kUpDown[static_cast<size_t>(step % 10)];
      if (style_.arpPattern == 2) index = kBroken[static_cast<size_t>(step % 8)];
      SynthInstruments::Note note;
      note.start = FrameAt(bar * 4.0 + s * 0.25 + SixteenthOffset(s));
      note.length = FrameAt(0.2);
      note.midi = tones[static_cast<size_t>(index)];
      note.gain = s % 4 == 0 ? 0.2f : 0.14f;
      note.pan = s % 2 == 0 ? -0.35f : 0.35f;
      // The sweep goes from 1.0 in bar 2 of each eight down to 0.2 in bar 6; an arpCutoff of 1800
      // thus ranges from 1800 to 360.
      instruments_.Pluck(wet, note, style_.arpCutoff * sweep);
    }
  }
}

// A one-bar motif and its answer, on chord tones, so the melody follows the progression.
MusicComposer::Motif MusicComposer::MakeMotif(std::uint32_t seed) const {
  SynthNoise random(seed);
  Motif motif;
  // Slots covered by a longer note keep -1, and RenderLead() skips them. A note of length 3 at
  // slot 0 leaves slots 1 and 2 empty.
  motif.tone.fill(-1);
  int slot = 0;
  int tone = 2 + random.Below(2);
  while (slot < 8) {
    // Limited to the slots left, so a motif does not run over its bar. The order of the random
    // draws here shapes the melody, so an added draw changes the tracks.
    const int length = std::min(8 - slot, 1 + random.Below(slot % 2 == 0 ? 3 : 2));
    motif.tone[static_cast<size_t>(slot)] = tone;
    motif.length[static_cast<size_t>(slot)] = length;
    slot += length;
    // The range 0..5 matches the six notes that ChordTones() returns.
    tone = std::clamp(tone + random.Below(5) - 2, 0, 5);
  }
  return motif;
}

void MusicComposer::RenderLead(SynthBuffer& wet) const {
  const Motif call = MakeMotif(style_.seed * 977u + 1u);
  const Motif answer = MakeMotif(style_.seed * 977u + 2u);
  for (int bar = 0; bar < style_.TotalBars(); ++bar) {
    if (!Has(style_.SectionAt(bar), kLayerLead)) continue;
    // Three bars of the call are followed by one of the answer, counted from the start of the
    // track.
    const Motif& motif = bar % 4 == 3 ? answer : call;
    const std::array<int, 6> tones = ChordTones(style_.ChordAt(bar), upperBase_ + 12);
    for (int slot = 0; slot < 8; ++slot) {
      const int tone = motif.tone[static_cast<size_t>(slot)];
      if (tone < 0) continue;
      SynthInstruments::Note note;
      note.start = FrameAt(bar * 4.0 + slot * 0.5);
      // A tenth of a beat is cut off so that successive notes do not touch; one eighth lasts 0.4
      // beat.
      note.length = FrameAt(motif.length[static_cast<size_t>(slot)] * 0.5 - 0.1);
      note.midi = tones[static_cast<size_t>(tone)];
      note.gain = 0.2f;
      instruments_.Lead(wet, note);
    }
  }
}

// Echo and room on the melodic bus, ducked under the kick; then a soft limiter to 0.9 peak.
std::vector<float> MusicComposer::Master(const SynthBuffer& dry, SynthBuffer& wet, const std::vector<float>& duck) const {
  SynthDelay delay(rate_, 0.75f * style_.BeatSeconds(), 0.38f, 0.32f, 3500.0f);
  wet.ProcessLooped(delay, static_cast<std::int64_t>(6.0f * rate_));  // echoes fade by 60 dB in ~3 s
  SynthReverb reverb(rate_, 0.75f, 0.5f, 0.6f);
  wet.ProcessLooped(reverb, static_cast<std::int64_t>(6.0f * rate_));
  std::vector<float> out(dry.Data().size());
  // Starts above zero so that a silent mix does not divide by zero below.
  float peak = 1e-6f;
  for (std::int64_t f = 0; f < loopFrames_; ++f) {
    const float d = duck[static_cast<size_t>(f)];
    for (int c = 0; c < 2; ++c) {
      const size_t i = static_cast<size_t>(f * 2 + c);
      out[i] = dry.Data()[i] + wet.Data()[i] * d;
      peak = std::max(peak, std::fabs(out[i]));
    }
  }
  // The gain depends on the loudest sample of the whole loop, hence the second pass. A sample at
  // the peak enters the clipper at 1.6 and leaves at 0.9; a peak of 2.0 gives a drive of 0.8.
  const float drive = 1.6f / peak;
  const float norm = 0.9f / SoftClip(1.6f);
  for (float& s : out) s = SoftClip(s * drive) * norm;
  return out;
}

}  // namespace sky
