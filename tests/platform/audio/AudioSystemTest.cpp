/*
 * Checks how AudioSystem shares a fixed pool of voices among its registered sources. The tests
 * change sources, then call Update, which moves their clocks on and carries starts, stops and
 * settings over to the backend; the null backend lets them read the resulting gain, pitch and
 * position. Changes to a living source reach its voice only in Update, so Update(0.0f) is used to
 * apply them without time passing. The later tests cover lifetimes of sources and systems, and
 * replacing the backend.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceModel.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"

namespace sky {
namespace {

AudioClip ClipOf(float seconds) {
  return AudioClip("test", 1, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.1f));
}

// The cast is unchecked, so the null backend must be the one running, as it is in a system that
// has not been started with another kind.
const NullAudioBackend& Null(AudioSystem& system) { return static_cast<const NullAudioBackend&>(system.Backend()); }

// The voice playing a source's main clip (or a one-shot serial), -1 if none.
int VoiceOf(const AudioSystem& system, const AudioSourceModel& source, std::uint32_t shot = 0) {
  // Serial 0 stands for the main clip, which works because one-shot serials count from 1.
  for (int v = 0; v < system.VoiceCount(); ++v) {
    if (system.VoiceAt(v).owner == &source && system.VoiceAt(v).shotSerial == shot) return v;
  }
  return -1;
}

TEST(AudioSystem, PlayingSourceGetsAVoiceThatFollowsItsSettings) {
  AudioSystem system(4);
  const AudioClip clip = ClipOf(2.0f);
  AudioSourceModel source;
  system.Register(&source);
  source.SetClip(&clip);
  source.SetVolume(0.5f);
  source.SetPitch(1.5f);
  source.SetLoop(true);
  source.Play();
  system.Update(0.1f);
  const int v = VoiceOf(system, source);
  ASSERT_GE(v, 0);
  const NullAudioBackend::Voice& voice = Null(system).VoiceAt(v);
  EXPECT_TRUE(voice.playing);
  EXPECT_FLOAT_EQ(voice.params.gain, 0.5f);
  EXPECT_FLOAT_EQ(voice.params.pitch, 1.5f);
  EXPECT_TRUE(voice.params.loop);
  // 0.1 s at pitch 1.5 moves the voice 0.15 s into the clip.
  EXPECT_NEAR(voice.position, 0.15f, 1e-5f);

  source.SetVolume(0.2f);  // a slider move reaches the device in the same frame
  system.Update(0.0f);
  EXPECT_FLOAT_EQ(Null(system).VoiceAt(v).params.gain, 0.2f);
}

TEST(AudioSystem, StopAndClipEndFreeTheVoice) {
  AudioSystem system(4);
  const AudioClip clip = ClipOf(0.5f);
  AudioSourceModel a, b;
  system.Register(&a);
  system.Register(&b);
  a.SetClip(&clip);
  b.SetClip(&clip);
  a.Play();
  b.Play();
  system.Update(0.1f);
  EXPECT_EQ(system.BusyVoiceCount(), 2);
  a.Stop();
  system.Update(0.1f);
  EXPECT_EQ(VoiceOf(system, a), -1);
  // b has run 0.2 s, so another 0.5 s passes its 0.5 s end. The zero-length update that follows
  // gives the system a pass in which to free the voice of a clip that ended during this one.
  system.Update(0.5f);  // b's clip has ended
  system.Update(0.0f);
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_EQ(system.BusyVoiceCount(), 0);
}

TEST(AudioSystem, ReplayRestartsTheVoiceFromTheStart) {
  AudioSystem system(2);
  const AudioClip clip = ClipOf(2.0f);
  AudioSourceModel source;
  system.Register(&source);
  source.SetClip(&clip);
  source.Play();
  system.Update(0.8f);
  // The source was already playing, so comparing playing flags between updates would miss this
  // restart and leave the voice at 0.8 s.
  source.Play();
  system.Update(0.0f);
  EXPECT_FLOAT_EQ(Null(system).VoiceAt(VoiceOf(system, source)).position, 0.0f);
}

TEST(AudioSystem, ClipIsUploadedOnceHoweverOftenItPlays) {
  AudioSystem system(8);
  const AudioClip clip = ClipOf(0.3f);
  AudioSourceModel a, b;
  system.Register(&a);
  system.Register(&b);
  // Ten starts from two sources, half of them one-shots and half main clips, some overlapping: a
  // single buffer has to serve them all.
  for (int i = 0; i < 5; ++i) {
    a.PlayOneShot(&clip);
    b.SetClip(&clip);
    b.Play();
    system.Update(0.05f);
  }
  EXPECT_EQ(Null(system).UploadCount(), 1);
  EXPECT_EQ(system.UploadedClipCount(), 1);
}

TEST(AudioSystem, EachOneShotTakesAVoiceScaledByTheSourceVolume) {
  AudioSystem system(8);
  const AudioClip shot = ClipOf(0.2f);
  AudioSourceModel gun;
  system.Register(&gun);
  gun.SetVolume(0.8f);
  // Gain is source volume times shot scale: 0.8 * 0.5 = 0.4 for the first shot and 0.8 * 1 = 0.8
  // for the second. The serials 1 and 2 looked up below follow the order of these calls.
  gun.PlayOneShot(&shot, 0.5f);
  gun.PlayOneShot(&shot, 1.0f);
  system.Update(0.05f);
  ASSERT_EQ(system.BusyVoiceCount(), 2);
  EXPECT_FLOAT_EQ(Null(system).VoiceAt(VoiceOf(system, gun, 1)).params.gain, 0.4f);
  EXPECT_FLOAT_EQ(Null(system).VoiceAt(VoiceOf(system, gun, 2)).params.gain, 0.8f);
  system.Update(0.2f);
  system.Update(0.0f);
  EXPECT_EQ(system.BusyVoiceCount(), 0);
}

// One row of the voice-stealing table. A lower number is more important: 0 outranks 128, and 200
// ranks below it.
struct StealCase {
  const char* rule;
  int holders;      // priority of the two sources already playing
  int newcomer;     // priority of the third
  bool newcomerPlays;
};

TEST(AudioSystem, FullPoolGivesTheVoiceOfTheLeastImportantSound) {
  const std::vector<StealCase> cases = {
      {"more important takes a voice", 128, 0, true},
      {"equally important new sound takes the oldest", 128, 128, true},
      {"less important stays silent", 128, 200, false},
  };
  const AudioClip clip = ClipOf(5.0f);
  for (const StealCase& c : cases) {
    // Two voices for three sources, so the third must either take a voice or stay silent. Looping
    // keeps a voice from coming free by itself.
    AudioSystem system(2);
    AudioSourceModel first, second, third;
    for (AudioSourceModel* s : {&first, &second, &third}) {
      system.Register(s);
      s->SetClip(&clip);
      s->SetLoop(true);
    }
    first.SetPriority(c.holders);
    second.SetPriority(c.holders);
    third.SetPriority(c.newcomer);
    first.Play();
    // An update between the plays gives first its voice before second has one, which makes first
    // the oldest.
    system.Update(0.1f);
    second.Play();
    system.Update(0.1f);
    third.Play();
    system.Update(0.1f);
    EXPECT_EQ(VoiceOf(system, third) >= 0, c.newcomerPlays) << c.rule;
    if (c.newcomerPlays) {
      EXPECT_EQ(VoiceOf(system, first), -1) << c.rule << ": the oldest gives way";
    }
    EXPECT_TRUE(first.IsPlaying()) << c.rule << ": a silenced source keeps its state";
  }
}

TEST(AudioSystem, SoundsOfEqualPriorityDoNotTakeTurnsStealing) {
  AudioSystem system(1);
  const AudioClip clip = ClipOf(5.0f);
  AudioSourceModel a, b;
  system.Register(&a);
  system.Register(&b);
  a.SetClip(&clip);
  b.SetClip(&clip);
  a.SetLoop(true);
  b.SetLoop(true);
  a.Play();
  system.Update(0.1f);
  b.Play();
  // b is the newer sound, so it takes the only voice at equal priority. a goes on playing without
  // one, but that must not count as a new start, or the two would take the voice from each other
  // in turn.
  for (int i = 0; i < 5; ++i) system.Update(0.1f);
  EXPECT_GE(VoiceOf(system, b), 0);
  EXPECT_EQ(VoiceOf(system, a), -1);
  b.Stop();
  // a has run 0.1 s alone, 0.5 s beside b and 0.1 s in this update, so its voice must come back
  // near 0.7 s, not at the start of the clip.
  system.Update(0.1f);
  EXPECT_GE(VoiceOf(system, a), 0) << "a silenced clip takes a voice back once one is free";
  EXPECT_NEAR(Null(system).VoiceAt(VoiceOf(system, a)).position, a.Time(), 1e-4f)
      << "and goes on from where its clock is";
}

TEST(AudioSystem, MasterVolumeIsTheClampedListenerGain) {
  AudioSystem system(2);
  system.SetMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(Null(system).ListenerGain(), 0.25f);
  // Values above 1 are cut to 1, and this is what the next backend must receive.
  system.SetMasterVolume(4.0f);
  EXPECT_FLOAT_EQ(system.MasterVolume(), 1.0f);
  // Start replaces the backend, so the gain set on the previous one has to be handed over again.
  system.Start(AudioBackendKind::Null);
  EXPECT_FLOAT_EQ(Null(system).ListenerGain(), 1.0f) << "a new backend gets the master volume";
}

TEST(AudioSystem, DestroyedSourceLeavesTheSystemAndItsVoice) {
  AudioSystem system(2);
  const AudioClip clip = ClipOf(5.0f);
  auto source = std::make_unique<AudioSourceModel>();
  system.Register(source.get());
  source->SetClip(&clip);
  source->Play();
  system.Update(0.1f);
  ASSERT_EQ(system.BusyVoiceCount(), 1);
  // The system was given a raw pointer, so the source has to remove itself on destruction. Its
  // voice is free at once, before another Update, and the last Update below must not touch the
  // dead source.
  source.reset();
  EXPECT_EQ(system.SourceCount(), 0);
  EXPECT_EQ(system.BusyVoiceCount(), 0);
  system.Update(0.1f);
}

TEST(AudioSystem, SourceOutlivingItsSystemIsSafe) {
  AudioSourceModel source;
  {
    AudioSystem system(2);
    // The scope ends the system before the source, the reverse of the other tests, so the system
    // has to cut the link that its source keeps to it.
    system.Register(&source);
  }
  source.Play();  // its destructor must not reach the destroyed system
}

TEST(AudioSystem, RestartedBackendPicksUpPlayingSources) {
  AudioSystem system(2);
  const AudioClip clip = ClipOf(5.0f);
  AudioSourceModel source;
  system.Register(&source);
  source.SetClip(&clip);
  source.SetLoop(true);
  source.Play();
  system.Update(1.0f);
  // Start drops the voices but keeps the registered sources and their clocks. The next Update
  // therefore finds the source playing without a voice and starts one at 1.0 s.
  EXPECT_TRUE(system.Start(AudioBackendKind::Null));
  EXPECT_EQ(system.BusyVoiceCount(), 0);
  system.Update(0.0f);
  const int v = VoiceOf(system, source);
  ASSERT_GE(v, 0);
  EXPECT_NEAR(Null(system).VoiceAt(v).position, 1.0f, 1e-5f);
}

// Runs in a fresh process so that OpenAL reads its configuration with no usable driver.
TEST(AudioSystemDeathTest, NoDeviceFallsBackToTheNullBackendWithALogLine) {
  // The fast style only forks, which would carry over an OpenAL library that this process has
  // already initialised.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Expectations that fail in the child do not reach the parent, so the outcome travels as the
  // exit code: 0 only if Start returned false, the null backend took over in both kind and name,
  // and the log line was written.
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        Log::StartCapture();
        AudioSystem system(4);
        const bool started = system.Start(AudioBackendKind::OpenAL);
        const std::string log = Log::StopCapture();
        const bool ok = !started && system.Kind() == AudioBackendKind::Null &&
                        std::string(system.BackendName()) == "null" &&
                        log.find("sound is off (null backend)") != std::string::npos;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(AudioSystem, OpenALBackendPlaysWhenADeviceExists) {
  AudioSystem system(4);
  // Start returns false when it had to fall back, so a machine without sound output skips the test
  // instead of failing it.
  if (!system.Start(AudioBackendKind::OpenAL)) GTEST_SKIP() << "no audio output device here";
  EXPECT_STREQ(system.BackendName(), "openal");
  // One second of silence, played at volume 0 as well: nothing is heard, and the clip is long
  // enough to be still running when the voice is checked.
  const AudioClip clip("tone", 1, 22050, std::vector<float>(22050, 0.0f));
  AudioSourceModel source;
  system.Register(&source);
  source.SetClip(&clip);
  source.SetVolume(0.0f);
  source.Play();
  system.Update(0.0f);
  const int v = VoiceOf(system, source);
  ASSERT_GE(v, 0);
  EXPECT_TRUE(system.Backend().IsVoicePlaying(v));
  source.Stop();
  system.Update(0.0f);
  EXPECT_FALSE(system.Backend().IsVoicePlaying(v));
}

}  // namespace
}  // namespace sky
