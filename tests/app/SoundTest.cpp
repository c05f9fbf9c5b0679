/*
 * Checks which clip plays, when and how loud, for the music player, the car's engine hum, the gun
 * and the random ambience player. The fixtures build a one-object scene at Load, so a test first
 * constructs the fixture, then sets volumes, lists and clips, and loads last. Game time moves only
 * through RunFrame, which lets the tests place music starts within a few frames. PlaySerial counts
 * the starts of a source and so tells a new start from a clip that is still playing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/CarSoundEffects.h"
#include "app/GunSoundFX.h"
#include "app/SoundManager.h"
#include "app/audioplayer.h"
#include "app/scenes/SoundBuilders.h"
#include "core/GlobalSettings.h"
#include "core/SaveFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"
#include "race/player/Car.h"

namespace sky {
namespace {

// Short effect clips stand in for music tracks, so the tests do not render minutes of music.
constexpr float kDt = 1.0f / 60.0f;

// A null entry becomes "<null>", so a clip that could not be resolved shows up in the comparison
// instead of crashing it.
std::vector<std::string> Names(const std::vector<const AudioClip*>& clips) {
  std::vector<std::string> names;
  for (const AudioClip* c : clips) names.push_back(c ? c->Name() : "<null>");
  return names;
}

// The clip is given by its library name, and the received flag decides whether a restore accepts
// the track.
ListMusic Track(int id, const char* clip, bool received, ListMusic::Studio studio) {
  ListMusic t;
  t._ID = id;
  t._audioClip = clip;
  t._isRecieved = received;
  t._studio = studio;
  return t;
}

// One scene with one object; the builder adds what a test needs.
struct SoundScene {
  explicit SoundScene(std::function<void(Engine&)> build) {
    // Volumes are global, so they go back to their defaults here and in the destructor. A test
    // must therefore set its own volume after building the fixture, and before Load if the
    // components are to start with it.
    GlobalSettings::ResetToDefaults();
    engine.RegisterScene(1, std::move(build));
  }
  ~SoundScene() { GlobalSettings::ResetToDefaults(); }
  void Load() { engine.LoadSceneNow(1); }
  // Runs frames until `seconds` of game time have passed since the load.
  void RunUntil(double seconds) {
    // Targets count from the load, not from the last call: going from 0.95 to 1.05 runs just six
    // more frames. The tiny slack keeps rounding in the summed time from adding an extra frame.
    // Frames run directly on the engine are not counted here.
    while (elapsed + 1e-9 < seconds) {
      engine.RunFrame(kDt);
      elapsed += kDt;
    }
  }

  // Declared before the engine, so the temporary folder is there first and is removed only after
  // the engine is gone.
  test::TempDataFolder data;
  Engine engine;
  double elapsed = 0.0;
};

// The music player with its own source, fed by the fixture's lists.
struct MusicScene : SoundScene {
  // The lambda captures this before the members below exist, which works because it runs no
  // earlier than Load. For the same reason isMain, studio and base can still be changed after
  // construction.
  MusicScene()
      : SoundScene([this](Engine& e) {
          GameObject* holder = e.CreateObject("SoundManager");
          music = holder->AddComponent<SoundManager>();
          music->_as = holder->AddComponent<AudioSource>();
          music->_isMain = isMain;
          music->_musicStudio = &studio;
          music->_MusicBase = &base;
        }) {}
  AudioSource& out() { return *music->_as; }

  MusicStudio studio;
  MusicBase base;
  bool isMain = true;
  SoundManager* music = nullptr;
};

TEST(SoundManager, PlaylistIsTheRestoredEventTracksThenTheSceneStockList) {
  // The restore walks the records in order and stops at the first bad one. With records 0, 2, 1 it
  // takes "hit", stops at track 2, which is not received, and never reaches "click"; the stock
  // list is then appended. An unknown id in first place leaves the stock list alone.
  struct Case {
    const char* what;
    bool isMain;
    bool writeFile;
    std::vector<int> records;  // ids in the received-music file
    std::vector<std::string> playlist;
  } cases[] = {
      {"menu, no file", true, false, {}, {"gun_shot", "explosion"}},
      {"race, no file", false, false, {}, {"energy_pickup", "shield_up", "ability"}},
      // Restored tracks come first, in file order, whatever studio they belong to.
      {"menu, two tracks", true, true, {1, 0}, {"click", "hit", "gun_shot", "explosion"}},
      {"race, two tracks", false, true, {0, 1}, {"hit", "click", "energy_pickup", "shield_up", "ability"}},
      // A track the catalogue does not have as received ends the restore; the stock list follows.
      {"menu, unknown id first", true, true, {7, 0}, {"gun_shot", "explosion"}},
      {"menu, not received second", true, true, {0, 2, 1}, {"hit", "gun_shot", "explosion"}},
  };
  for (const Case& c : cases) {
    MusicScene scene;
    scene.isMain = c.isMain;
    scene.studio._clipsMain = {"gun_shot", "explosion"};
    scene.studio._clipsRace = {"energy_pickup", "shield_up", "ability"};
    scene.base._listMusic = {Track(0, "hit", true, ListMusic::Studio::race),
                             Track(1, "click", true, ListMusic::Studio::main),
                             Track(2, "enemy_shot", false, ListMusic::Studio::main)};
    if (c.writeFile) {
      std::vector<setSndStats> records;
      // The record says true even for track 2, so it is the catalogue's own flag that ends the
      // restore.
      for (int id : c.records) records.push_back({id, true});
      // Both the folder and the save must exist before Load, as the player reads them while the
      // scene starts.
      ASSERT_TRUE(FileSystem::EnsureFolder(FileSystem::DataFolder() + "/gamesettings/bs"));
      ASSERT_TRUE(SaveFiles::SaveReceivedMusic(records)) << c.what;
    }
    scene.Load();
    EXPECT_EQ(Names(scene.music->_clips), c.playlist) << c.what;
    // The records are kept as read, including those after the stop: with 7 and 0 no track is
    // restored, yet two records remain.
    EXPECT_EQ(scene.music->_LSSS.size(), c.records.size()) << c.what;
  }
}

TEST(SoundManager, RandomPickNeverRepeatsWithTwoOrMoreClips) {
  for (int count : {2, 3, 5}) {
    MusicScene scene;  // empty lists: nothing plays, the pick is driven by hand
    scene.Load();
    const AudioClip* clip = ClipLibrary::Shared().Get("click");
    // The same clip fills all the positions, because the draw is about positions and not about
    // which clip sits there.
    scene.music->_clips.assign(static_cast<size_t>(count), clip);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      int previous = scene.music->index;
      int pick = scene.music->GetRandomClip();
      ASSERT_GE(pick, 0);
      ASSERT_LT(pick, count);
      ASSERT_NE(pick, previous) << count;
      // The pick is written back as the current index, the value the next draw has to avoid.
      scene.music->index = pick;
      seen.insert(pick);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), count) << "every position is reachable";
  }
}

TEST(SoundManager, RandomPickWithFewerThanTwoClipsReturnsAtOnce) {
  MusicScene scene;
  scene.Load();
  EXPECT_EQ(scene.music->GetRandomClip(), -1) << "no clips: nothing to play";
  scene.music->_clips = {ClipLibrary::Shared().Get("click")};
  // Index 0 is the only position, so a draw that insisted on a different one would never end; this
  // case has to return before that rule applies.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.music->GetRandomClip(), 0) << "one clip: the same one again";
    scene.music->index = 0;
  }
}

TEST(SoundManager, TracksFollowEachOtherAfterTheirLengthAndAOneSecondGap) {
  MusicScene scene;
  scene.studio._clipsMain = {"gun_shot", "explosion"};
  scene.Load();
  // With two clips and no repeats the order is fixed: "explosion", "gun_shot", "explosion". That
  // is why exact names and start times can be expected in spite of the random pick.
  const float first = ClipLibrary::Shared().Get("explosion")->Length();
  const float second = ClipLibrary::Shared().Get("gun_shot")->Length();
  AudioSourceModel& model = scene.out().model();

  // The first pick differs from position 0, so "explosion" opens after the gap.
  scene.RunUntil(0.95);
  EXPECT_EQ(model.PlaySerial(), 0u);
  scene.RunUntil(1.05);
  EXPECT_EQ(model.PlaySerial(), 1u);
  EXPECT_EQ(scene.out().clipName(), "explosion");
  EXPECT_TRUE(scene.out().isPlaying());

  // The first track starts at 1 s and ends at 1 + first; one second of gap puts the next start at
  // 2 + first. The checks sit 0.05 s, three frames, to either side of it.
  scene.RunUntil(1.0 + first + 0.95);
  EXPECT_EQ(model.PlaySerial(), 1u) << "one second of silence after the track";
  scene.RunUntil(1.0 + first + 1.05);
  EXPECT_EQ(model.PlaySerial(), 2u);
  EXPECT_EQ(scene.out().clipName(), "gun_shot");

  // The third start adds the second track and another gap: 3 + first + second, again with 0.05 s
  // to spare.
  scene.RunUntil(2.0 + first + second + 1.05);
  EXPECT_EQ(model.PlaySerial(), 3u);
  EXPECT_EQ(scene.out().clipName(), "explosion");
}

TEST(SoundManager, OneClipRepeatsAndNoClipStaysSilent) {
  {
    MusicScene scene;
    scene.studio._clipsMain = {"click"};
    scene.Load();
    const double length = ClipLibrary::Shared().Get("click")->Length();
    // The clip starts at 1 s and again at 2 + length. The check comes 0.1 s after the second start
    // and well before a third one.
    scene.RunUntil(2.0 + length + 0.1);
    EXPECT_EQ(scene.out().model().PlaySerial(), 2u);
    EXPECT_EQ(scene.out().clipName(), "click");
  }
  {
    MusicScene scene;
    // Capturing begins before Load so that a message written while the scene starts is not missed.
    Log::StartCapture();
    scene.Load();
    scene.RunUntil(3.0);
    std::string log = Log::StopCapture();
    EXPECT_EQ(scene.out().model().PlaySerial(), 0u);
    EXPECT_EQ(scene.out().model().Clip(), nullptr);
    EXPECT_NE(log.find("playlist is empty"), std::string::npos) << log;
  }
}

TEST(SoundManager, MusicVolumeComesFromTheSettingsAndFollowsTheSlider) {
  for (bool isMain : {true, false}) {
    MusicScene scene;
    scene.isMain = isMain;
    scene.studio._clipsMain = {"gun_shot", "explosion"};
    // Both lists are the same, so the menu and race variants differ only in which list they read.
    scene.studio._clipsRace = {"gun_shot", "explosion"};
    GlobalSettings::_SoundVolume = 0.45f;
    scene.Load();
    EXPECT_FLOAT_EQ(scene.out().volume(), 0.45f) << isMain;
    // Past the opening one-second gap, so the slider change below meets a track that is really
    // playing.
    scene.RunUntil(1.1);
    ASSERT_TRUE(scene.out().isPlaying());
    scene.music->ChangeVolumeSound(0.8f);
    EXPECT_FLOAT_EQ(scene.out().volume(), 0.8f) << "the playing track, at once";
  }
}

TEST(CarSoundEffects, EngineHumPlaysAtTheEffectsVolumeAndPitchRisesWithSpeed) {
  Car* car = nullptr;
  AudioSource* hum = nullptr;
  // CarSoundEffects gets no pointers here: it has to find the source and the car on its own
  // object.
  SoundScene scene([&](Engine& e) {
    GameObject* o = e.CreateObject("Player");
    hum = o->AddComponent<AudioSource>("engine_hum", true);
    car = o->AddComponent<Car>();
    o->AddComponent<CarSoundEffects>();
  });
  GlobalSettings::_FXVolume = 0.6f;
  scene.Load();
  scene.engine.RunFrame(0.001f);  // starts the components, no physics step yet
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_TRUE(hum->loop());
  EXPECT_FLOAT_EQ(hum->volume(), 0.6f);
  // The pitch is 1 plus a hundredth of the speed: 50 gives 1.5 and 120 gives 2.2.
  struct Case {
    float speed;
    float pitch;
  } cases[] = {{0.0f, 1.0f}, {50.0f, 1.5f}, {120.0f, 2.2f}};
  for (const Case& c : cases) {
    car->_spd = c.speed;
    // The speed is written by hand, so the frame is kept to a millisecond to leave no time for
    // physics to change it before the pitch is read.
    scene.engine.RunFrame(0.001f);
    EXPECT_FLOAT_EQ(hum->pitch(), c.pitch) << c.speed;
  }
}

TEST(GunSoundFX, GunSourceTakesTheEffectsVolume) {
  AudioSource* shots = nullptr;
  SoundScene scene([&](Engine& e) {
    GameObject* o = e.CreateObject("GunSound");
    shots = o->AddComponent<AudioSource>();
    // The gun component is handed its source explicitly, unlike the car's sound effects.
    o->AddComponent<GunSoundFX>()->_audioSource = shots;
  });
  GlobalSettings::_FXVolume = 0.25f;
  scene.Load();
  scene.engine.RunFrame(kDt);
  EXPECT_FLOAT_EQ(shots->volume(), 0.25f);
}

TEST(SoundParts, PlayerCarGetsTheEngineHumAndItsGunTheEffectsVolume) {
  GameObject* car = nullptr;
  AudioSource* shots = nullptr;
  SoundScene scene([&](Engine& e) {
    car = e.CreateObject("Player");
    car->AddComponent<Car>();
    // The gun's source is in place under the car before the sound parts are added, because
    // DecoratePlayerCarSound receives just the engine and the car and has to find the source
    // itself.
    shots = e.CreateObject("GunSound", &car->transform())->AddComponent<AudioSource>();
    DecoratePlayerCarSound(e, *car);
  });
  GlobalSettings::_FXVolume = 0.5f;
  scene.Load();
  scene.engine.RunFrame(0.001f);
  // The builder gave the car no source of its own, so one found here was added by
  // DecoratePlayerCarSound.
  AudioSource* hum = car->GetComponent<AudioSource>();
  ASSERT_NE(hum, nullptr);
  EXPECT_EQ(hum->clipName(), "engine_hum");
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_TRUE(hum->loop());
  EXPECT_NE(car->GetComponent<CarSoundEffects>(), nullptr);
  EXPECT_NE(shots->gameObject().GetComponent<GunSoundFX>(), nullptr);
  EXPECT_FLOAT_EQ(shots->volume(), 0.5f);
}

// A source with the random-clip player; the null backend's clocks do not run in tests, so a
// clip plays until it is stopped.
struct RandomClipScene : SoundScene {
  RandomClipScene()
      : SoundScene([this](Engine& e) {
          GameObject* o = e.CreateObject("Ambience");
          source = o->AddComponent<AudioSource>("", true);  // authored looping, which the player turns off
          player = o->AddComponent<audioplayer>();
          // The clips are handed over when Load runs, so a test has to fill the fixture's list
          // before that.
          player->clips = clips;
        }) {}
  std::vector<const AudioClip*> clips;
  AudioSource* source = nullptr;
  audioplayer* player = nullptr;
};

TEST(audioplayer, WithNoClipsItStaysSilent) {
  RandomClipScene scene;
  scene.Load();
  scene.RunUntil(0.5);
  // The builder never sets audio_source; the player has to pick up the source on its own object.
  EXPECT_EQ(scene.player->audio_source, scene.source);
  EXPECT_EQ(scene.player->GetRandomClip(), nullptr);
  EXPECT_FALSE(scene.source->isPlaying());
  EXPECT_EQ(scene.source->model().PlaySerial(), 0u);
}

TEST(audioplayer, PlaysARandomClipWheneverTheSourceFallsSilent) {
  RandomClipScene scene;
  scene.clips = {ClipLibrary::Shared().Get("click"), ClipLibrary::Shared().Get("hit")};
  scene.Load();
  scene.RunUntil(0.1);
  EXPECT_FALSE(scene.source->loop()) << "looping is turned off at start";
  ASSERT_TRUE(scene.source->isPlaying());
  EXPECT_EQ(scene.source->model().PlaySerial(), 1u) << "a playing clip is left alone";
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    heard.insert(scene.source->clipName());
    // Stopping by hand stands for the end of a clip; a single frame must be enough for the player
    // to notice and start another.
    scene.source->Stop();
    scene.engine.RunFrame(kDt);
    ASSERT_TRUE(scene.source->isPlaying());
  }
  // One opening start plus 40 restarts; a higher number would mean that a playing clip had been
  // started over.
  EXPECT_EQ(scene.source->model().PlaySerial(), 41u);
  EXPECT_EQ(heard, (std::set<std::string>{"click", "hit"}));
}

}  // namespace
}  // namespace sky
