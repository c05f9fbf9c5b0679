/*
 * Renders each effect sample by sample from oscillators, noise and filters into a float buffer,
 * then has Finish level it and wrap it as a mono clip. Make picks the renderer by name, while
 * FrameCount answers from its own table. A new or changed effect therefore has to agree in Names,
 * Make, FrameCount and the renderer. Levels inside a renderer only set the balance between its
 * parts, because Finish rescales the result to a fixed peak.
 */
#include "platform/audio/ProceduralSound.h"

#include <cstddef>
#include <array>
#include <cmath>
#include <utility>

#include "platform/audio/SynthBuffer.h"
#include "platform/audio/SynthDelay.h"
#include "platform/audio/SynthEnvelope.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthInstruments.h"
#include "platform/audio/SynthNoise.h"
#include "platform/audio/SynthOscillator.h"

namespace sky {

namespace {

constexpr float kRate = static_cast<float>(ProceduralSound::kSampleRate);
constexpr float kTwoPi = 6.28318531f;

// The cast drops any fraction of a frame; FrameCount repeats the same expression so both round
// alike. 2 s gives 88200 frames.
std::vector<float> Frames(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Scales to the given peak and fades the last few milliseconds, so no effect ends on a click.
AudioClip Finish(const char* name, std::vector<float> samples, float peak, bool fadeTail = true) {
  // The tiny floor avoids dividing by zero on a silent buffer, which then stays silent.
  float max = 1e-9f;
  for (float s : samples) max = std::fmax(max, std::fabs(s));
  const float gain = peak / max;
  // 4 ms is 176 frames, or the whole clip if that is shorter. Loops pass false, since a fade would
  // leave a dip at the seam.
  const size_t fade = fadeTail ? std::min<size_t>(samples.size(), static_cast<size_t>(0.004f * kRate)) : 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t left = samples.size() - i;
    // The factor falls from 1 to 1/176 on the last sample.
    const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
    samples[i] *= gain * tail;
  }
  return AudioClip(name, 1, ProceduralSound::kSampleRate, std::move(samples));
}

// Runs a filter over a loop twice so its state at the end matches the start (seamless loops).
template <typename Fn>
void FilterLooped(std::vector<float>& samples, Fn&& fn) {
  // The first pass discards its output and only charges the filter's memory. It passes the same
  // indices, so cutoffs that depend on time also move as they will in the second pass.
  for (size_t i = 0; i < samples.size(); ++i) (void)fn(samples[i], i);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = fn(samples[i], i);
}

}  // namespace

const std::vector<std::string>& ProceduralSound::Names() {
  static const std::vector<std::string> names = {"engine_hum", "gun_shot", "enemy_shot", "hit", "explosion",
                                                  "click", "shield_up", "energy_pickup", "ability"};
  return names;
}

AudioClip ProceduralSound::Make(const std::string& name) {
  if (name == "engine_hum") return EngineHum();
  if (name == "gun_shot") return GunShot();
  if (name == "enemy_shot") return EnemyShot();
  if (name == "hit") return Hit();
  if (name == "explosion") return Explosion();
  if (name == "click") return Click();
  if (name == "shield_up") return ShieldUp();
  if (name == "energy_pickup") return EnergyPickup();
  if (name == "ability") return Ability();
  return AudioClip();
}

std::int64_t ProceduralSound::FrameCount(const std::string& name) {
  // The lengths the effects below are made with.
  static constexpr std::pair<const char*, float> kLengths[] = {
      {"engine_hum", 2.0f}, {"gun_shot", 0.22f},  {"enemy_shot", 0.3f},    {"hit", 0.28f},  {"explosion", 1.8f},
      {"click", 0.06f},     {"shield_up", 0.9f},  {"energy_pickup", 0.5f}, {"ability", 1.0f}};
  // These lengths repeat the ones given to Frames or SynthBuffer in the renderers, and no code
  // here checks that they agree.
  for (const auto& [effect, seconds] : kLengths) {
    if (name == effect) return static_cast<std::int64_t>(static_cast<size_t>(seconds * kRate));
  }
  return 0;
}

// Every partial and modulator runs a whole number of cycles in the 2 s loop.
AudioClip ProceduralSound::EngineHum() {
  constexpr float kLength = 2.0f;
  std::vector<float> tone = Frames(kLength);
  SynthOscillator sawA, sawB, sub, whine;
  // In 2 s these make 110, 111, 55 and 1760 cycles. A new frequency must be a multiple of 0.5 Hz
  // to keep the loop closed. The two saws differ by 0.5 Hz, so they beat exactly once per loop.
  sawA.SetFrequency(55.0, kRate);
  sawB.SetFrequency(55.5, kRate);
  sub.SetFrequency(27.5, kRate);
  whine.SetFrequency(880.0, kRate);
  SynthNoise noise(0xE61u);
  std::vector<float> air = Frames(kLength);
  for (size_t i = 0; i < tone.size(); ++i) {
    const float t = TimeOf(i);
    const float whineLevel = 0.05f + 0.03f * std::sin(kTwoPi * 2.0f * t);
    tone[i] = 0.5f * sawA.Saw() + 0.5f * sawB.Saw() + 0.6f * sub.Pulse(0.5f);
    air[i] = noise.White() * 0.5f + whine.Sine() * whineLevel * 4.0f;
  }
  SynthFilter low;
  FilterLooped(tone, [&low](float x, size_t i) {
    // The cutoff swings between 200 and 640 Hz, twice per loop. Index 0 passes the test, so each
    // pass sets the filter before using it.
    if (i % 16 == 0) low.Set(420.0f + 220.0f * std::sin(kTwoPi * 1.0f * TimeOf(i)), 0.55f, kRate);
    return low.Low(x);
  });
  SynthFilter band;
  band.Set(1400.0f, 0.3f, kRate);
  FilterLooped(air, [&band](float x, size_t) { return band.Band(x); });
  // tanh depends on the current sample alone, so it rounds the peaks without disturbing the seam.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = std::tanh(1.4f * tone[i]) + 0.25f * air[i];
  return Finish("engine_hum", std::move(tone), 0.7f, false);
}

AudioClip ProceduralSound::GunShot() {
  std::vector<float> out = Frames(0.22f);
  SynthOscillator pulse, saw;
  SynthNoise noise(0x6u);
  SynthFilter filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    // Falls from 2200 Hz towards 380 Hz, passing about 1050 Hz after 35 ms. The saw follows an
    // octave below.
    const float hz = 380.0f + 1820.0f * std::exp(-t / 0.035f);
    pulse.SetFrequency(hz, kRate);
    saw.SetFrequency(hz * 0.5f, kRate);
    if (i % 16 == 0) filter.Set(1500.0f + 7000.0f * std::exp(-t / 0.03f), 0.4f, kRate);
    const float tone = filter.Low(0.6f * pulse.Pulse(0.4f) + 0.4f * saw.Saw());
    const float snap = noise.White() * std::exp(-t / 0.006f);
    // The noise snap dies in a few milliseconds while the tone lasts longer. The last factor
    // starts at 0.2 and reaches 1 after 0.8 ms, which softens the onset but keeps it hard.
    out[i] = std::tanh(1.5f * (tone * std::exp(-t / 0.05f) + 0.6f * snap)) * std::fmin(1.0f, t / 0.001f + 0.2f);
  }
  return Finish("gun_shot", std::move(out), 0.85f);
}

AudioClip ProceduralSound::EnemyShot() {
  std::vector<float> out = Frames(0.3f);
  SynthOscillator saw, ring;
  ring.SetFrequency(70.0, kRate);
  SynthNoise noise(0xE5u);
  SynthFilter filter;
  filter.Set(2800.0f, 0.5f, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    saw.SetFrequency(140.0f + 760.0f * std::exp(-t / 0.06f), kRate);
    // The 70 Hz sine moves the saw's level between 0.2 and 1.0, which gives the rough buzz.
    const float tone = saw.Saw() * (0.6f + 0.4f * ring.Sine());
    const float fizz = noise.White() * std::exp(-t / 0.015f) * 0.5f;
    // The envelope follows the filter, so the fizz decays under both exponentials, with a combined
    // time constant of about 12.5 ms.
    out[i] = filter.Low(tone + fizz) * std::exp(-t / 0.075f);
  }
  return Finish("enemy_shot", std::move(out), 0.8f);
}

AudioClip ProceduralSound::Hit() {
  static constexpr std::array<float, 3> kPartials = {523.0f, 1387.0f, 2213.0f};
  std::vector<float> out = Frames(0.28f);
  SynthNoise noise(0x417u);
  SynthFilter band;
  band.Set(2500.0f, 0.4f, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    float ring = 0.0f;
    for (size_t p = 0; p < kPartials.size(); ++p) {
      // Higher partials die sooner: 0.12, 0.09 and 0.06 s. The formula reaches zero at a fifth
      // partial, so a longer list needs another decay rule.
      ring += std::sin(kTwoPi * kPartials[p] * t) * std::exp(-t / (0.12f - 0.03f * static_cast<float>(p)));
    }
    const float burst = band.Band(noise.White()) * std::exp(-t / 0.03f) * 2.0f;
    const float thump = std::sin(kTwoPi * 90.0f * t) * std::exp(-t / 0.04f);
    out[i] = std::tanh(0.35f * ring + burst + 0.8f * thump);
  }
  return Finish("hit", std::move(out), 0.85f);
}

AudioClip ProceduralSound::Explosion() {
  std::vector<float> out = Frames(1.8f);
  SynthNoise noise(0xB00Au);
  SynthFilter rumble, crackleFilter;
  crackleFilter.Set(3000.0f, 0.2f, kRate);
  double boomPhase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    if (i % 16 == 0) rumble.Set(140.0f + 4800.0f * std::exp(-t / 0.18f), 0.3f, kRate);
    // The phase is summed in cycles because the pitch moves from 80 Hz down to 28 Hz; multiplying
    // the current pitch by t would give the wrong sweep.
    boomPhase += (28.0f + 52.0f * std::exp(-t / 0.12f)) / kRate;
    const float boom = std::sin(kTwoPi * static_cast<float>(boomPhase)) * std::exp(-t / 0.35f);
    const float body = rumble.Low(noise.White()) * std::exp(-t / 0.5f) * std::fmin(1.0f, t / 0.004f);
    // The threshold falls from 0.004 to about 0.0015 after 0.4 s, so sparks thin out. Rumble and
    // sparks draw from one generator, so adding or reordering a draw changes the samples that
    // follow.
    const float spark = noise.Uniform() < 0.004f * std::exp(-t / 0.4f) ? noise.White() * 3.0f : 0.0f;
    out[i] = std::tanh(1.3f * (1.1f * boom + 1.4f * body + crackleFilter.High(spark) * 0.6f));
  }
  return Finish("explosion", std::move(out), 0.95f);
}

AudioClip ProceduralSound::Click() {
  std::vector<float> out = Frames(0.06f);
  SynthOscillator square;
  square.SetFrequency(900.0, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    out[i] = std::sin(kTwoPi * 1800.0f * t) * std::exp(-t / 0.008f) + 0.3f * square.Pulse(0.5f) * std::exp(-t / 0.004f);
  }
  return Finish("click", std::move(out), 0.6f);
}

AudioClip ProceduralSound::ShieldUp() {
  static constexpr std::array<int, 3> kChord = {57, 61, 64};  // A major: the shield is good news
  static constexpr std::array<float, 4> kDetune = {-0.12f, -0.04f, 0.05f, 0.11f};
  std::vector<float> out = Frames(0.9f);
  // One saw for each pairing of 3 notes and 4 detunings, so the size must be their product. Voice
  // 6 takes note 61 with detune 0.05.
  std::array<SynthOscillator, 12> saws;
  SynthOscillator sparkle;
  SynthFilter filter;
  SynthEnvelope amp;
  amp.Start(Adsr{0.05f, 0.3f, 0.7f, 0.25f}, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    // Equality fires this once, at frame 26460, leaving 0.3 s for the 0.25 s release.
    if (i == static_cast<size_t>(0.6f * kRate)) amp.Release();
    // In semitones: the chord starts an octave low and is about 4.4 below pitch after 0.12 s.
    const float rise = -12.0f * std::exp(-t / 0.12f);
    float sum = 0.0f;
    for (size_t v = 0; v < saws.size(); ++v) {
      const float midi = static_cast<float>(kChord[v / 4]) + kDetune[v % 4] + rise;
      saws[v].SetFrequency(SynthInstruments::MidiToHz(midi), kRate);
      sum += saws[v].Saw();
    }
    if (i % 16 == 0) filter.Set(300.0f + 5500.0f * (1.0f - std::exp(-t / 0.2f)), 0.45f, kRate);
    // The fmod term is a ramp repeating 8 times a second, so the sparkle climbs an octave from
    // note 88 and drops back.
    sparkle.SetFrequency(SynthInstruments::MidiToHz(88.0 + 12.0 * std::fmod(t * 8.0f, 1.0f)), kRate);
    const float shimmer = sparkle.Sine() * 0.15f * std::fmin(1.0f, t / 0.2f);
    out[i] = (filter.Low(sum / 6.0f) + shimmer) * amp.Next();
  }
  return Finish("shield_up", std::move(out), 0.8f);
}

AudioClip ProceduralSound::EnergyPickup() {
  static constexpr std::array<int, 4> kNotes = {76, 80, 83, 88};  // E major, rising
  constexpr float kStep = 0.06f;
  // Holds the dry notes first. The last one ends near 0.27 s, inside the 0.5 s buffer; a note
  // running past the end would wrap onto the start.
  SynthBuffer echo(static_cast<std::int64_t>(0.5f * kRate));
  for (size_t n = 0; n < kNotes.size(); ++n) {
    SynthOscillator pulse, sine;
    pulse.SetFrequency(SynthInstruments::MidiToHz(kNotes[n]), kRate);
    sine.SetFrequency(SynthInstruments::MidiToHz(kNotes[n] + 12), kRate);
    // Notes start 60 ms apart but last 90 ms, so neighbours overlap by 30 ms.
    const auto start = static_cast<std::int64_t>(static_cast<float>(n) * kStep * kRate);
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(0.09f * kRate); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float attack = std::fmin(1.0f, t / 0.002f);  // no click at the note's start
      const float s = (0.5f * pulse.Pulse(0.25f) + 0.5f * sine.Sine()) * std::exp(-t / 0.035f) * attack;
      echo.Add(start + i, s, s);
    }
  }
  SynthDelay delay(kRate, 0.09f, 0.3f, 0.35f, 6000.0f);
  std::vector<float> out(static_cast<size_t>(echo.Frames()));
  for (std::int64_t f = 0; f < echo.Frames(); ++f) {
    float l = echo.Left(f);
    float r = echo.Right(f);
    // Replaces l and r with dry plus echo. A single pass from empty delay lines suits a one-shot
    // sound: no echo of the end appears at the start.
    delay(l, r);
    out[static_cast<size_t>(f)] = 0.5f * (l + r);
  }
  return Finish("energy_pickup", std::move(out), 0.75f);
}

AudioClip ProceduralSound::Ability() {
  std::vector<float> out = Frames(1.0f);
  SynthNoise noise(0xAB1u);
  SynthFilter sweep, tone;
  std::array<SynthOscillator, 3> chord;
  static constexpr std::array<int, 3> kChord = {69, 73, 76};
  for (size_t v = 0; v < chord.size(); ++v) chord[v].SetFrequency(SynthInstruments::MidiToHz(kChord[v]), kRate);
  tone.Set(4000.0f, 0.2f, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    // Climbs by equal musical steps rather than equal Hz: 300 Hz at first, about 1122 Hz at 0.225
    // s, then 4200 Hz from 0.45 s.
    if (i % 16 == 0) sweep.Set(300.0f * std::pow(14.0f, std::fmin(1.0f, t / 0.45f)), 0.7f, kRate);
    // Half a sine cycle: the noise peaks at 0.3 s and is practically gone from 0.6 s on.
    const float whoosh = sweep.Band(noise.White()) * std::sin(3.14159f * std::fmin(1.0f, t / 0.6f));
    // Time since 0.4 s, held at zero before. That zero mutes the chord until then, and the level
    // is full 30 ms later.
    const float bloom = std::fmax(0.0f, t - 0.4f);
    float saw = 0.0f;
    for (SynthOscillator& osc : chord) saw += osc.Saw();
    const float chordPart = tone.Low(saw / 3.0f) * std::fmin(1.0f, bloom / 0.03f) * std::exp(-bloom / 0.25f);
    out[i] = 1.2f * whoosh + 0.6f * chordPart;
  }
  return Finish("ability", std::move(out), 0.8f);
}

}  // namespace sky
