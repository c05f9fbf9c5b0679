/*
 * Checks the null backend by itself: each Advance moves the position of its playing voices through
 * their clips, and uploaded clips are known by buffer numbers.
 */
#include "platform/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky {
namespace {

TEST(NullAudioBackend, VoicePositionRunsAtItsPitchAndStopsAtTheEnd) {
  NullAudioBackend backend(2);
  const AudioClip clip("c", 1, 100, std::vector<float>(100, 0.0f));  // 1 s
  const std::uint32_t buffer = backend.UploadClip(clip);
  ASSERT_NE(buffer, 0u);
  // Voice 0 covers 0.3 * 2 = 0.6 s a step, so the second step passes the 1 s end and stops it.
  // Voice 1 loops from 0.5 s: 0.8 s, then 1.1 s, which wraps to 0.1 s.
  backend.StartVoice(0, buffer, VoiceParams{1.0f, 2.0f, false}, 0.0f);
  backend.StartVoice(1, buffer, VoiceParams{1.0f, 1.0f, true}, 0.5f);
  backend.Advance(0.3f);
  EXPECT_NEAR(backend.VoiceAt(0).position, 0.6f, 1e-5f);
  EXPECT_NEAR(backend.VoiceAt(1).position, 0.8f, 1e-5f);
  backend.Advance(0.3f);
  EXPECT_FALSE(backend.IsVoicePlaying(0));
  EXPECT_TRUE(backend.IsVoicePlaying(1));
  EXPECT_NEAR(backend.VoiceAt(1).position, 0.1f, 1e-5f);
  backend.StopVoice(1);
  EXPECT_FALSE(backend.IsVoicePlaying(1));
}

TEST(NullAudioBackend, BuffersAreNumberedFromOneAndCanBeReleased) {
  NullAudioBackend backend(1);
  const AudioClip clip("c", 2, 100, std::vector<float>(20, 0.0f));
  const std::uint32_t a = backend.UploadClip(clip);
  // The same clip again gets a second buffer, so sharing is left to the caller. UploadCount is a
  // running total that a release does not lower.
  const std::uint32_t b = backend.UploadClip(clip);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  backend.ReleaseClip(a);
  EXPECT_EQ(backend.LiveBufferCount(), 1);
  EXPECT_EQ(backend.UploadCount(), 2);
}

}  // namespace
}  // namespace sky
