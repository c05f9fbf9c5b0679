// Objective checks on the synthesised clips: each would fail for a broken oscillator, envelope,
// filter, mix or loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/AudioAnalysis.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MusicComposer.h"
#include "platform/audio/MusicStyle.h"

namespace sky {
namespace {

using test::Energy;
using test::Mono;

// All clips, made once for this file (music takes a few hundred milliseconds a track).
ClipLibrary& Clips() {
  // Built on the first call and never deleted, so references into it stay valid until the process
  // ends.
  static ClipLibrary* library = [] {
    auto* l = new ClipLibrary();
    l->PrepareAll();
    return l;
  }();
  return *library;
}

// The name must be one the library knows, since the pointer is dereferenced either way. An ASSERT
// is not possible in a function that returns a value.
const AudioClip& ClipNamed(const std::string& name) {
  const AudioClip* clip = Clips().Get(name);
  EXPECT_NE(clip, nullptr) << name;
  return *clip;
}

class EveryClip : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryClip, IsFiniteAudibleAndNotClipping) {
  const AudioClip& clip = ClipNamed(GetParam());
  ASSERT_FALSE(clip.IsEmpty());
  EXPECT_TRUE(test::AllFinite(clip));
  const std::vector<float> mono = Mono(clip);
  // The peak is taken over the samples of all channels, because a mix to mono could hide one that
  // is too high on one side only.
  const float peak = test::Peak(clip.Samples());
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 1.0f);
  const float rms = test::Rms(mono);
  EXPECT_GT(rms, 0.02f) << "too quiet to be heard over the music";
  // For scale, a full-amplitude sine has an RMS of about 0.71 and a square wave 1.0.
  EXPECT_LT(rms, 0.6f) << "a square-wave-loud clip";
}

// The clip name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, so clip names have to keep to these.
INSTANTIATE_TEST_SUITE_P(Library, EveryClip, ::testing::ValuesIn(ClipLibrary::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SynthesisedClip, EngineHumLoopsWithoutASeam) {
  const AudioClip& hum = ClipNamed("engine_hum");
  EXPECT_GE(hum.Length(), 1.0f);
  // Below 1 counts as seamless; the cut tone in the next test has to come out above it.
  EXPECT_LT(test::SeamRatio(hum), 1.0);
  // In a loop the last frame is followed by the first, so the two must lie close together.
  EXPECT_NEAR(hum.At(0), hum.At(hum.Frames() - 1), 0.05f);
}

TEST(SynthesisedClip, SeamMeasureCatchesACutTone) {
  // A 100.5-cycle sine: it jumps at its loop point.
  std::vector<float> samples(44100);
  // The odd half cycle ends the tone in opposite phase: the loop point jumps by about 0.58, while
  // neighbouring samples differ by at most about 0.014. The offset of 0.3 matters, since without
  // it both ends would lie near zero and the values would hardly jump.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(2.0 * M_PI * 100.5 * static_cast<double>(i) / 44100.0 + 0.3);
  EXPECT_GT(test::SeamRatio(AudioClip("cut", 1, 44100, samples)), 1.0);
}

TEST(SynthesisedClip, ShotsAreShortWithTheirEnergyAtTheStart) {
  for (const char* name : {"gun_shot", "enemy_shot", "hit", "click"}) {
    const AudioClip& clip = ClipNamed(name);
    const std::vector<float> mono = Mono(clip);
    EXPECT_LE(clip.Length(), 0.5f) << name;
    // Two limits in samples: more than 90% of the energy must fall in the first 0.3 s, and the
    // first 0.05 s must outweigh all the rest.
    const size_t early = static_cast<size_t>(0.3f * static_cast<float>(clip.SampleRate()));
    const size_t first = static_cast<size_t>(0.05f * static_cast<float>(clip.SampleRate()));
    EXPECT_GT(Energy(mono, 0, early), 0.9 * Energy(mono, 0, mono.size())) << name;
    EXPECT_GT(Energy(mono, 0, first), Energy(mono, first, mono.size())) << name << ": a shot attacks, then fades";
  }
}

TEST(SynthesisedClip, ExplosionHasLowFrequencyWeight) {
  const AudioClip& boom = ClipNamed("explosion");
  const std::vector<float> mono = Mono(boom);
  const std::vector<float> low = test::LowPass(mono, 200.0f, static_cast<float>(boom.SampleRate()));
  // The share of energy left after a 200 Hz low-pass. The gun shot is held to the same 0.3 from
  // the other side, so a filter that let everything through would fail there.
  EXPECT_GT(Energy(low, 0, low.size()), 0.3 * Energy(mono, 0, mono.size()));
  const AudioClip& shot = ClipNamed("gun_shot");
  const std::vector<float> shotMono = Mono(shot);
  const std::vector<float> shotLow = test::LowPass(shotMono, 200.0f, static_cast<float>(shot.SampleRate()));
  EXPECT_LT(Energy(shotLow, 0, shotLow.size()), 0.3 * Energy(shotMono, 0, shotMono.size()))
      << "the measure tells a laser from a boom";
}

TEST(SynthesisedClip, SameNameSameSamples) {
  // Compares a new rendering with the one in the shared library, so two separate runs of the
  // composer must agree sample for sample.
  EXPECT_EQ(ClipLibrary::Synthesize("music_race_1").Samples(), ClipNamed("music_race_1").Samples());
}

class EveryTrack : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryTrack, IsAStereoLoopOfWholeBarsWithoutASeam) {
  const MusicStyle* style = MusicStyle::Find(GetParam());
  ASSERT_NE(style, nullptr);
  const AudioClip& track = ClipNamed(GetParam());
  EXPECT_EQ(track.Channels(), 2);
  EXPECT_GE(track.Length(), 60.0f);
  EXPECT_LE(track.Length(), 90.0f);
  // A loop that ended inside a bar would break the beat each time it wraps. The tolerance of 1 ms
  // leaves room for rounding to whole frames.
  EXPECT_NEAR(track.Length(), style->TotalBars() * style->BarSeconds(), 1e-3f);
  EXPECT_LT(test::SeamRatio(track), 1.0);
}

// The onset envelope of a track with a beat repeats at the beat: its autocorrelation between
// 0.6 and 1.4 beats peaks within 4% of one beat.
TEST_P(EveryTrack, PulsesAtItsTempo) {
  const MusicStyle& style = *MusicStyle::Find(GetParam());
  const AudioClip& track = ClipNamed(GetParam());
  const double hop = 0.005;
  const std::vector<double> onset = test::OnsetEnvelope(Mono(track), track.SampleRate(), hop);
  // A beat of 0.5 s is 100 hops of 5 ms: the search then runs from lag 60 to 140 and accepts 96 to
  // 104. Half a beat (50) and two beats (200) stay outside, as a rhythm can repeat strongly there
  // too.
  const double beatHops = style.BeatSeconds() / hop;
  const size_t lag = test::StrongestLag(onset, static_cast<size_t>(0.6 * beatHops), static_cast<size_t>(1.4 * beatHops));
  EXPECT_NEAR(static_cast<double>(lag), beatHops, 0.04 * beatHops);
  // The strongest lag exists even in noise, so the repeat at one beat must also be pronounced in
  // itself.
  EXPECT_GT(test::Autocorrelation(onset, static_cast<size_t>(std::lround(beatHops))), 0.2);
}

// Tracks differ in tempo or key, and the loud and quiet sections really differ.
TEST_P(EveryTrack, HasSectionsOfDifferentEnergy) {
  const MusicStyle& style = *MusicStyle::Find(GetParam());
  const AudioClip& track = ClipNamed(GetParam());
  const std::vector<float> mono = Mono(track);
  const size_t bar = static_cast<size_t>(style.BarSeconds() * static_cast<float>(track.SampleRate()));
  double quietest = 1e30, loudest = 0.0;
  // With 40 whole bars this measures bars 0 to 38 and leaves out the last. Adding 1 on the left
  // avoids subtracting from an unsigned count, which would wrap at zero.
  for (size_t b = 0; b + 1 < mono.size() / bar; ++b) {
    const double e = Energy(mono, b * bar, (b + 1) * bar);
    quietest = std::min(quietest, e);
    loudest = std::max(loudest, e);
  }
  EXPECT_GT(loudest, 1.5 * quietest);
}

INSTANTIATE_TEST_SUITE_P(Library, EveryTrack, ::testing::ValuesIn(ClipLibrary::MusicNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(MusicStyle, TracksHaveTheirOwnTempoKeyAndProgression) {
  const std::vector<MusicStyle>& styles = MusicStyle::All();
  for (size_t i = 0; i < styles.size(); ++i) {
    // Starting at i + 1 compares each pair once and no style with itself. Two tracks may share one
    // or two of the three values, but not all of them.
    for (size_t j = i + 1; j < styles.size(); ++j) {
      const bool same = styles[i].bpm == styles[j].bpm && styles[i].tonic == styles[j].tonic &&
                        styles[i].progression == styles[j].progression;
      EXPECT_FALSE(same) << styles[i].name << " and " << styles[j].name;
    }
  }
}

}  // namespace
}  // namespace sky
