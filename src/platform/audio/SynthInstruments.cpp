/*
 * Adds notes to a loop buffer one sample at a time: oscillators are mixed, passed through a
 * resonant low-pass and scaled by an envelope and the gain. Oscillators, filters and envelopes are
 * built anew for each note, so nothing but the buffer carries over between calls. A voice runs on
 * past its length, because the envelope's release starts there and needs a tail to fade in.
 */
#include "platform/audio/SynthInstruments.h"

#include <cstddef>
#include <array>
#include <cmath>

#include "platform/audio/SynthEnvelope.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthNoise.h"
#include "platform/audio/SynthOscillator.h"
#include "platform/audio/SynthSoftClip.h"

namespace sky {

namespace {

constexpr int kFilterUpdate = 16;  // samples between cutoff updates of a moving filter

// Equal-power pan: the squares of both sides add up to 1, so the centre gives 0.707 on each. pan
// must lie within -1..1, or one of the roots gets a negative argument.
float PanLeft(float pan) { return std::sqrt(0.5f * (1.0f - pan)); }
float PanRight(float pan) { return std::sqrt(0.5f * (1.0f + pan)); }

std::int64_t Seconds(float seconds, float rate) { return static_cast<std::int64_t>(seconds * rate); }

}  // namespace

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880. Fractions are allowed; Pad uses them
// for its detuning.
double SynthInstruments::MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Saw plus square for body, a resonant low-pass that snaps open at each note and closes fast.
void SynthInstruments::Bass(SynthBuffer& out, const Note& note, const std::vector<float>& duck) const {
  SynthOscillator saw;
  SynthOscillator square;
  const double hz = MidiToHz(note.midi);
  saw.SetFrequency(hz, sampleRate_);
  square.SetFrequency(hz * 0.5, sampleRate_);
  SynthEnvelope amp;
  amp.Start(Adsr{0.003f, 0.12f, 0.55f, 0.04f}, sampleRate_);
  SynthFilter filter;
  // The tail outlasts the 0.04 s release, so the note is down to about e^-6 (0.25%) of its level
  // when it is cut off.
  const std::int64_t total = note.length + Seconds(0.06f, sampleRate_);
  for (std::int64_t n = 0; n < total; ++n) {
    if (n == note.length) amp.Release();
    if (n % kFilterUpdate == 0) {
      const float t = static_cast<float>(n) / sampleRate_;
      filter.Set(160.0f + 1500.0f * std::exp(-t / 0.05f), 0.4f, sampleRate_);
    }
    const float raw = 0.65f * saw.Saw() + 0.45f * square.Pulse(0.5f);
    std::int64_t frame = note.start + n;
    // Wraps a tail that runs over the loop's end: in a loop of 1000 frames, frame 1003 reads
    // duck[3]. duck needs a value for each frame.
    if (frame >= out.Frames()) frame %= out.Frames();
    const float s = SoftClip(1.5f * filter.Low(raw)) * amp.Next() * note.gain * duck[static_cast<size_t>(frame)];
    out.Add(note.start + n, s, s);
  }
}

// Five saws per note, detuned by up to ±14 cents and spread left and right, through a slowly
// breathing low-pass per side.
void SynthInstruments::Pad(SynthBuffer& out, const std::vector<int>& midiNotes, std::int64_t start,
                           std::int64_t length, float gain, float cutoff, std::uint32_t seed) const {
  static constexpr std::array<float, 5> kDetuneCents = {-14.0f, -6.0f, 0.0f, 7.0f, 13.0f};
  static constexpr std::array<float, 5> kSpread = {-0.8f, 0.5f, 0.0f, -0.45f, 0.85f};
  SynthNoise random(seed);
  for (int midi : midiNotes) {
    std::array<SynthOscillator, 5> saws;
    for (size_t v = 0; v < saws.size(); ++v) {
      saws[v].SetFrequency(MidiToHz(midi + kDetuneCents[v] / 100.0f), sampleRate_);
      // Random start phases keep the five saws from stepping together at the note's start; the
      // seed makes them repeatable.
      saws[v].SetPhase(random.Uniform());
    }
    std::array<float, 5> gainLeft{};
    std::array<float, 5> gainRight{};
    for (size_t v = 0; v < saws.size(); ++v) {
      gainLeft[v] = PanLeft(kSpread[v]);
      gainRight[v] = PanRight(kSpread[v]);
    }
    SynthEnvelope amp;
    amp.Start(Adsr{0.35f, 0.6f, 0.8f, 0.9f}, sampleRate_);
    SynthFilter left;
    SynthFilter right;
    const std::int64_t total = length + Seconds(1.0f, sampleRate_);
    // Shares the gain among the notes; an empty chord does not get here, so the divisor is at
    // least 1.
    const float noteGain = gain / static_cast<float>(midiNotes.size());
    for (std::int64_t n = 0; n < total; ++n) {
      if (n == length) amp.Release();
      if (n % kFilterUpdate == 0) {
        const float t = static_cast<float>(n) / sampleRate_;
        // Swings between 0.5 and 1 times the cutoff; the note number shifts the phase, so the
        // notes of a chord do not move in step.
        const float breath = 0.75f + 0.25f * std::sin(6.2831853f * 0.21f * t + static_cast<float>(midi));
        left.Set(cutoff * breath, 0.25f, sampleRate_);
        right.Set(cutoff * breath * 1.07f, 0.25f, sampleRate_);
      }
      float l = 0.0f;
      float r = 0.0f;
      for (size_t v = 0; v < saws.size(); ++v) {
        const float s = saws[v].Saw();
        l += s * gainLeft[v];
        r += s * gainRight[v];
      }
      const float level = amp.Next() * noteGain * 0.3f;
      out.Add(start + n, left.Low(l) * level, right.Low(r) * level);
    }
  }
}

// A narrow pulse with a quick filter "pluck": the glassy arpeggio sound.
void SynthInstruments::Pluck(SynthBuffer& out, const Note& note, float cutoff) const {
  SynthOscillator pulse;
  SynthOscillator saw;
  const double hz = MidiToHz(note.midi);
  pulse.SetFrequency(hz, sampleRate_);
  saw.SetFrequency(hz * 1.003, sampleRate_);
  SynthEnvelope amp;
  // With a sustain of 0 the sound dies away by itself, even if the note is held longer.
  amp.Start(Adsr{0.001f, 0.16f, 0.0f, 0.05f}, sampleRate_);
  SynthFilter filter;
  const std::int64_t total = note.length + Seconds(0.08f, sampleRate_);
  const float l = PanLeft(note.pan) * note.gain;
  const float r = PanRight(note.pan) * note.gain;
  for (std::int64_t n = 0; n < total; ++n) {
    if (n == note.length) amp.Release();
    if (n % kFilterUpdate == 0) {
      const float t = static_cast<float>(n) / sampleRate_;
      filter.Set(cutoff + 3000.0f * std::exp(-t / 0.035f), 0.55f, sampleRate_);
    }
    const float s = filter.Low(0.6f * pulse.Pulse(0.3f) + 0.4f * saw.Saw()) * amp.Next();
    out.Add(note.start + n, s * l, s * r);
  }
}

// Two detuned saws and a sub-octave square, vibrato that fades in, a mellow low-pass.
void SynthInstruments::Lead(SynthBuffer& out, const Note& note) const {
  std::array<SynthOscillator, 3> osc;
  const double hz = MidiToHz(note.midi);
  SynthEnvelope amp;
  amp.Start(Adsr{0.012f, 0.25f, 0.7f, 0.18f}, sampleRate_);
  SynthFilter filter;
  filter.Set(3400.0f, 0.3f, sampleRate_);
  const std::int64_t total = note.length + Seconds(0.3f, sampleRate_);
  for (std::int64_t n = 0; n < total; ++n) {
    if (n == note.length) amp.Release();
    if (n % kFilterUpdate == 0) {
      const float t = static_cast<float>(n) / sampleRate_;
      // No vibrato before 0.15 s, then a rise to a quarter semitone at 0.45 s; at 0.3 s it is half
      // that.
      const float depth = 0.25f * std::fmin(1.0f, std::fmax(0.0f, (t - 0.15f) / 0.3f));
      const double bend = std::pow(2.0, depth * std::sin(6.2831853f * 5.5f * t) / 12.0);
      // Runs at n = 0 too, which gives the oscillators their first frequency before a sample is
      // taken.
      osc[0].SetFrequency(hz * bend * 1.004, sampleRate_);
      osc[1].SetFrequency(hz * bend / 1.004, sampleRate_);
      osc[2].SetFrequency(hz * bend * 0.5, sampleRate_);
    }
    const float raw = 0.45f * osc[0].Saw() + 0.45f * osc[1].Saw() + 0.25f * osc[2].Pulse(0.5f);
    const float s = filter.Low(raw) * amp.Next() * note.gain;
    out.Add(note.start + n, s, s);
  }
}

}  // namespace sky
