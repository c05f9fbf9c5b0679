/*
 * Checks the catalogue of named clips and how a library caches and renders them. The first group
 * covers the name lists, repeated requests and unknown names. The second covers lazy rendering:
 * Get hands out a clip whose length is already known, the first call of Samples makes the samples,
 * and PrepareAhead has them made on a worker thread. Pointers from Get are used only while their
 * library is alive.
 */
#include "platform/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/audio/ProceduralSound.h"
#include "platform/log/Log.h"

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
  // Effects and music together make up the full list, so a name that belongs to neither group
  // would break the sum.
  EXPECT_EQ(ClipLibrary::Names().size(), ClipLibrary::EffectNames().size() + ClipLibrary::MusicNames().size());
}

TEST(ClipLibrary, MakesAClipOnFirstRequestAndThenReturnsTheSameOne) {
  ClipLibrary library;
  // Asking whether a clip is cached must not create it; Get does that.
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
  // A failed request leaves no empty entry behind in the cache.
  EXPECT_EQ(library.CachedCount(), 0);
}

TEST(ClipLibrary, PrepareMakesTheMissingClipsAndKeepsCachedOnes) {
  ClipLibrary library;
  const AudioClip* hit = library.Get("hit");
  // "hit" is cached already and must keep its address, because callers hold the pointer. The
  // unknown name is passed over, which leaves three clips.
  library.Prepare({"hit", "click", "explosion", "unknown"});
  EXPECT_EQ(library.Get("hit"), hit);
  EXPECT_TRUE(library.IsCached("click"));
  EXPECT_TRUE(library.IsCached("explosion"));
  EXPECT_EQ(library.CachedCount(), 3);
}

TEST(ClipLibrary, SynthesisIsDeterministic) {
  for (const char* name : {"explosion", "hit"}) {
    // Synthesize builds a separate clip on each call, so the exact comparison holds only if noise
    // in a recipe starts from the same state every time.
    const AudioClip a = ClipLibrary::Synthesize(name);
    const AudioClip b = ClipLibrary::Synthesize(name);
    EXPECT_EQ(a.Samples(), b.Samples()) << name;
  }
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(ClipLibraryLazy, ClipsComeWithTheirLengthAndAreRenderedOnlyWhenRead) {
  ClipLibrary library;
  for (const std::string& name : ClipLibrary::EffectNames()) {
    const AudioClip* clip = library.Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FALSE(clip->IsRendered()) << name;
    // Read before Samples, which triggers the rendering, so this is the announced length and not
    // one counted afterwards. A stereo clip holds two samples for each frame, hence the factor of
    // the channels below.
    const std::int64_t announced = clip->Frames();
    Log::StartCapture();
    const size_t samples = clip->Samples().size();
    EXPECT_EQ(Log::StopCapture(), "") << name;  // the recipe made what was announced
    EXPECT_TRUE(clip->IsRendered()) << name;
    EXPECT_EQ(static_cast<std::int64_t>(samples), announced * clip->Channels()) << name;
    EXPECT_EQ(clip->RenderCount(), 1) << name;
    EXPECT_EQ(ClipLibrary::Synthesize(name).Frames(), announced) << name;
  }
  EXPECT_EQ(library.RenderedCount(), static_cast<int>(ClipLibrary::EffectNames().size()));
}

TEST(ClipLibraryLazy, DroppedSamplesAreMadeAgainTheSame) {
  ClipLibrary library;
  const AudioClip* clip = library.Get("explosion");
  // A copy, because DropSamples discards what the clip itself holds.
  const std::vector<float> first = clip->Samples();
  clip->DropSamples();
  EXPECT_FALSE(clip->IsRendered());
  // The length must survive the drop without a new rendering. Samples divided by rate gives
  // seconds here because the clip has one channel.
  EXPECT_EQ(clip->Length(), static_cast<float>(first.size()) / ProceduralSound::kSampleRate);
  EXPECT_EQ(clip->Samples(), first);
  EXPECT_EQ(clip->RenderCount(), 2);
  // A clip made from samples keeps them.
  AudioClip plain("plain", 1, 8000, std::vector<float>(80, 0.5f));
  plain.DropSamples();
  EXPECT_EQ(plain.Samples().size(), 80u);
}

TEST(ClipLibraryLazy, PrepareAheadRendersOnAWorkerOnce) {
  ClipLibrary library;
  const AudioClip* track = library.Get("music_menu");
  ASSERT_NE(track, nullptr);
  EXPECT_GT(track->Length(), 10.0f);  // known before a sample exists
  EXPECT_FALSE(track->IsRendered());
  library.PrepareAhead({"music_menu", "click", "no_such_clip"});
  library.PrepareAhead({"music_menu"});  // a second request while the first runs renders nothing more
  // Waits at most 600 * 10 ms = 6 s and leaves as soon as both clips are rendered. If the worker
  // never finishes, the checks below fail instead of the test hanging.
  for (int i = 0; i < 600 && !(track->IsRendered() && library.Get("click")->IsRendered()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(track->IsRendered());
  EXPECT_TRUE(library.Get("click")->IsRendered());
  // Neither the overlapping second request nor the reads from this thread may cause another
  // rendering.
  EXPECT_EQ(track->RenderCount(), 1);
  EXPECT_EQ(track->Frames() * 2, static_cast<std::int64_t>(track->Samples().size()));
}

}  // namespace
}  // namespace sky
