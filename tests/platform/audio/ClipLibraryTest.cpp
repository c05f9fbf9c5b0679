#include "platform/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace sky {
namespace {

TEST(ClipLibrary, KnowsTheGameClipsAndAtLeastFourMusicTracks) {
  const std::vector<std::string> names = ClipLibrary::Names();
  for (const char* name : {"engine_hum", "gun_shot", "enemy_shot", "hit", "explosion", "click", "shield_up",
                           "energy_pickup", "music_menu", "music_race_1", "music_race_2", "music_race_3"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_TRUE(ClipLibrary::IsKnown(name)) << name;
  }
  EXPECT_GE(ClipLibrary::MusicNames().size(), 4u);
  EXPECT_EQ(ClipLibrary::Names().size(), ClipLibrary::EffectNames().size() + ClipLibrary::MusicNames().size());
}

TEST(ClipLibrary, MakesAClipOnFirstRequestAndThenReturnsTheSameOne) {
  ClipLibrary library;
  EXPECT_FALSE(library.IsCached("gun_shot"));
  const AudioClip* first = library.Get("gun_shot");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "gun_shot");
  EXPECT_TRUE(library.IsCached("gun_shot"));
  EXPECT_EQ(library.Get("gun_shot"), first);
  EXPECT_EQ(library.CachedCount(), 1);
}

TEST(ClipLibrary, UnknownNameGivesNoClipAndALogLine) {
  ClipLibrary library;
  Log::StartCapture();
  const AudioClip* clip = library.Get("no_such_clip");
  const std::string log = Log::StopCapture();
  EXPECT_EQ(clip, nullptr);
  EXPECT_NE(log.find("no_such_clip"), std::string::npos);
  EXPECT_EQ(library.CachedCount(), 0);
}

TEST(ClipLibrary, PrepareMakesTheMissingClipsAndKeepsCachedOnes) {
  ClipLibrary library;
  const AudioClip* hit = library.Get("hit");
  library.Prepare({"hit", "click", "explosion", "unknown"});
  EXPECT_EQ(library.Get("hit"), hit);
  EXPECT_TRUE(library.IsCached("click"));
  EXPECT_TRUE(library.IsCached("explosion"));
  EXPECT_EQ(library.CachedCount(), 3);
}

TEST(ClipLibrary, SynthesisIsDeterministic) {
  for (const char* name : {"explosion", "hit"}) {
    const AudioClip a = ClipLibrary::Synthesize(name);
    const AudioClip b = ClipLibrary::Synthesize(name);
    EXPECT_EQ(a.Samples(), b.Samples()) << name;
  }
}

}  // namespace
}  // namespace sky
