/*
 * Steps a single AudioSourceModel by hand-fed amounts of time and checks its playback state, with
 * no system or backend involved. A typical test sets a clip, calls Play, moves time on with
 * Advance, then reads back the time, the playing flags, the serials or the list of one-shots.
 * Clips are passed by pointer, so each test declares them before the source and they outlive it.
 */
#include "platform/audio/AudioSourceModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky {
namespace {

// A silent clip of the given length at 1 kHz (the model only needs its length).
AudioClip ClipOf(float seconds) {
  // One channel at 1000 frames a second, so 0.2 s asks for 200 samples; the cast cuts off any
  // fraction.
  return AudioClip("test", 1, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f));
}

TEST(AudioSourceModel, PlayWithoutClipPlaysNothing) {
  AudioSourceModel source;
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceModel, ClipStopsAtItsEndUnlessLooping) {
  const AudioClip clip = ClipOf(1.0f);
  AudioSourceModel once;
  once.SetClip(&clip);
  once.Play();
  once.Advance(0.6f);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_NEAR(once.Time(), 0.6f, 1e-5f);
  // 0.6 + 0.6 = 1.2 s runs past the 1 s end.
  once.Advance(0.6f);
  EXPECT_FALSE(once.IsPlaying());

  AudioSourceModel looping;
  looping.SetClip(&clip);
  looping.SetLoop(true);
  looping.Play();
  // 1.25 s on a 1 s loop wraps to 0.25 s: the part beyond the end is kept, not dropped.
  looping.Advance(1.25f);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_NEAR(looping.Time(), 0.25f, 1e-5f);
}

TEST(AudioSourceModel, PitchSetsHowFastTheClipRuns) {
  const AudioClip clip = ClipOf(1.0f);
  AudioSourceModel source;
  source.SetClip(&clip);
  source.SetPitch(2.0f);
  source.Play();
  source.Advance(0.4f);
  EXPECT_NEAR(source.Time(), 0.8f, 1e-5f);
  // The clip stands at 0.8 s, and 0.11 s at pitch 2 adds 0.22 s. A step of 0.1 would land right on
  // the end, where rounding would decide the result.
  source.Advance(0.11f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceModel, PlayRestartsFromTheStartAndStopResets) {
  const AudioClip clip = ClipOf(1.0f);
  AudioSourceModel source;
  source.SetClip(&clip);
  source.Play();
  source.Advance(0.5f);
  // The source is playing before and after the second Play, so the growing serial is what marks
  // the restart.
  const auto serial = source.PlaySerial();
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_GT(source.PlaySerial(), serial);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST(AudioSourceModel, ChangingTheClipStopsIt) {
  const AudioClip a = ClipOf(1.0f);
  // Equal to a in name, length and samples, so only the address tells the two clips apart.
  const AudioClip b = ClipOf(1.0f);
  AudioSourceModel source;
  source.SetClip(&a);
  source.Play();
  source.SetClip(&a);  // the same clip again changes nothing
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(&b);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceModel, OneShotPlaysBesideTheClipAndEndsByItself) {
  const AudioClip music = ClipOf(10.0f);
  const AudioClip shot = ClipOf(0.2f);
  AudioSourceModel source;
  source.SetClip(&music);
  source.PlayOneShot(&shot, 0.5f);
  // IsPlaying counts one-shots as well; IsClipPlaying looks at the main clip alone, which was set
  // here but never started.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(source.IsClipPlaying());
  ASSERT_EQ(source.ShotCount(), 1);
  EXPECT_EQ(source.ShotAt(0).volumeScale, 0.5f);
  source.Advance(0.25f);
  EXPECT_EQ(source.ShotCount(), 0);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceModel, OneShotsBeyondTheLimitReplaceTheOldest) {
  const AudioClip shot = ClipOf(1.0f);
  AudioSourceModel source;
  // Serials count from 1 and go on past the limit, so the last is kMaxShots + 2 although only
  // kMaxShots shots are held.
  for (int i = 0; i < AudioSourceModel::kMaxShots + 2; ++i) source.PlayOneShot(&shot);
  ASSERT_EQ(source.ShotCount(), AudioSourceModel::kMaxShots);
  EXPECT_EQ(source.ShotAt(0).serial, 3u);  // shots 1 and 2 were dropped
  EXPECT_EQ(source.LastShotSerial(), static_cast<std::uint32_t>(AudioSourceModel::kMaxShots + 2));
}

TEST(AudioSourceModel, StopEndsOneShotsToo) {
  const AudioClip shot = ClipOf(1.0f);
  AudioSourceModel source;
  source.PlayOneShot(&shot);
  source.PlayOneShot(nullptr);  // no clip: ignored
  EXPECT_EQ(source.ShotCount(), 1);
  source.Stop();
  EXPECT_EQ(source.ShotCount(), 0);
}

struct ClampCase {
  float in;
  float volume;
  float pitch;
};

TEST(AudioSourceModel, VolumeAndPitchAreClamped) {
  // NaN compares false with everything, so a plain clamp could let it through. It has to end as
  // silence for the volume and as normal speed for the pitch.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<ClampCase> cases = {
      {0.5f, 0.5f, 0.5f},
      {-1.0f, 0.0f, AudioSourceModel::kMinPitch},
      {1.5f, 1.0f, 1.5f},
      {9.0f, 1.0f, AudioSourceModel::kMaxPitch},
      {nan, 0.0f, 1.0f},
  };
  for (const ClampCase& c : cases) {
    AudioSourceModel source;
    source.SetVolume(c.in);
    source.SetPitch(c.in);
    EXPECT_EQ(source.Volume(), c.volume) << "in " << c.in;
    EXPECT_EQ(source.Pitch(), c.pitch) << "in " << c.in;
  }
}

TEST(AudioSourceModel, OneShotScaleIsClamped) {
  const AudioClip shot = ClipOf(1.0f);
  AudioSourceModel source;
  source.PlayOneShot(&shot, 3.0f);
  source.PlayOneShot(&shot, -1.0f);
  // Shots are kept in the order they were played: index 0 is the 3.0 call, cut to 1, and index 1
  // the -1.0 call, raised to 0.
  EXPECT_EQ(source.ShotAt(0).volumeScale, 1.0f);
  EXPECT_EQ(source.ShotAt(1).volumeScale, 0.0f);
}

}  // namespace
}  // namespace sky
