/*
 * Checks which tracks the music player picks for its scene and how it follows the music volume
 * event. MusicScene registers a scene with one SoundManager whose references are filled in while
 * the scene is built, so a test sets the studio's clip lists first and loads the scene afterwards.
 * The playlist is read from the manager after the load, and the event is checked through its
 * subscriber count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainUI.h"
#include "app/SoundManager.h"
#include "core/GlobalSettings.h"
#include "core/SaveFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// Short effect clips stand in for music tracks.
struct MusicScene {
  // The scene function runs on each load and points music at the newly created component, so a
  // test that loads twice reads the new player and not the destroyed one.
  explicit MusicScene(bool isMain) {
    GlobalSettings::ResetToDefaults();
    engine.RegisterScene(1, [this, isMain](Engine& e) {
      GameObject* o = e.CreateObject("SoundManager");
      music = o->AddComponent<SoundManager>();
      music->_as = o->AddComponent<AudioSource>();
      music->_isMain = isMain;
      music->_musicStudio = &studio;
      music->_MusicBase = &base;
    });
  }
  ~MusicScene() { GlobalSettings::ResetToDefaults(); }
  std::vector<std::string> Playlist() {
    std::vector<std::string> names;
    for (const AudioClip* c : music->_clips) names.push_back(c ? c->Name() : "<null>");
    return names;
  }
  test::TempDataFolder data;
  MusicStudio studio;
  MusicBase base;
  // Declared after the studio and base that the manager points to, so the engine is destroyed
  // before them.
  Engine engine;
  SoundManager* music = nullptr;
};

TEST(EventMusic, ATrackWonInThisRunJoinsItsScenesPlaylistAtTheNextLoad) {
  // isMain is false, so the race list is the one expected in the playlist and the main list must
  // not appear in it.
  MusicScene scene(false);
  scene.studio._clipsMain = {"gun_shot", "explosion"};
  scene.studio._clipsRace = {"energy_pickup", "shield_up"};
  scene.engine.LoadSceneNow(1);
  EXPECT_EQ(scene.Playlist(), (std::vector<std::string>{"energy_pickup", "shield_up"}));
  scene.studio._clipsRace.push_back("ability");  // what the events panel's claim does
  EXPECT_EQ(scene.Playlist().size(), 2u) << "a playlist is built once per scene";
  scene.engine.LoadSceneNow(1);
  EXPECT_EQ(scene.Playlist(), (std::vector<std::string>{"energy_pickup", "shield_up", "ability"}));
}

TEST(EventMusic, EveryMusicPlayerFollowsTheSliderAndLeavesItWhenDisabled) {
  MusicScene scene(true);
  scene.studio._clipsMain = {"gun_shot", "explosion"};
  // Reaction_sound is static and shared by the whole process, so the checks compare with this
  // starting count and not with zero.
  size_t before = MainUI::Reaction_sound.Count();
  scene.engine.LoadSceneNow(1);
  EXPECT_EQ(MainUI::Reaction_sound.Count(), before + 1);
  MainUI::Reaction_sound.Raise(0.6f);
  EXPECT_FLOAT_EQ(scene.music->_as->volume(), 0.6f);
  scene.engine.LoadSceneNow(1);  // the old scene's player is gone and unsubscribed
  EXPECT_EQ(MainUI::Reaction_sound.Count(), before + 1);
  scene.music->SetEnabled(false);
  EXPECT_EQ(MainUI::Reaction_sound.Count(), before);
}

}  // namespace
}  // namespace sky
