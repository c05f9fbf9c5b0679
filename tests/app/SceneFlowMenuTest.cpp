/*
 * Follows the menu from its first start to the race: welcome window, owned cars, loading picture,
 * popup flag and save folders. MenuFlow runs the real menu scene against shared game data and a
 * counting race scene, while the ScreenLoaderLevel, PopUp and MainUI tests build tiny scenes of
 * their own. Saves and preferences must be written before the load, because the menu reads them as
 * it starts. Timed behaviour is checked by counting frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <set>

#include "AppTestSupport.h"
#include "app/FirstStep.h"
#include "app/MainUI.h"
#include "app/PopUp.h"
#include "app/ScreenLoaderLevel.h"
#include "core/Translator.h"
#include "app/scenes/MenuScene.h"
#include "core/GameData.h"
#include "core/SaveFiles.h"
#include "platform/engine/Engine.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PreferenceStore.h"
#include "platform/render/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

using test::AppTestState;

constexpr float kDt = 1.0f / 60.0f;

// The main menu as the game builds it; the race is an empty stand-in. The shared owned-cars
// list and catalogue flags are put back afterwards.
struct MenuFlow {
  MenuFlow() {
    UiSystem::SetScreenSize({1920, 1080});
    PreferenceStore::SetString("language", "EN");
    // GameData is one shared instance, so cars left by an earlier test would make a fresh player
    // look like an owner.
    GameData::Instance().buyedCars._myCars.clear();
    engine.RegisterScene(1, BuildMenuScene);
    engine.RegisterScene(2, [this](Engine&) { ++raceLoads; });
  }
  ~MenuFlow() {
    GameData::Instance().buyedCars._myCars.clear();
    GameData::Reload();
  }
  void Load() { engine.LoadSceneNow(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  void Click(const char* name) {
    ASSERT_TRUE(UiSystem::PressOn(engine, name)) << name;
    // Press and release get a frame each, and the button must still be there to take the release
    // after the press frame.
    Frames(1);
    ASSERT_TRUE(UiSystem::ReleaseOn(engine, name)) << name;
    Frames(1);
  }
  // Find passes over inactive objects, so a closed window counts as not shown although its object
  // still exists.
  bool Shown(const char* name) { return engine.Find(name) != nullptr; }

  AppTestState state;
  Engine engine;
  int raceLoads = 0;
};

TEST(SceneFlowMenu, WelcomeWindowShowsOnlyUntilConfirmed) {
  MenuFlow menu;
  menu.Load();
  ASSERT_TRUE(menu.Shown("WelcomeWindow"));
  EXPECT_EQ(menu.engine.Find("WelcomeText")->GetComponent<Label>()->text(), Translator::Text(23));
  // Fetched while the window is open: after the confirmation Find no longer returns it, but the
  // animator is still needed to see the flag drop.
  auto* anim = menu.engine.Find("WelcomeWindow")->GetComponent<Animator>();
  EXPECT_TRUE(anim->GetBool("openPop"));

  menu.Click("WelcomeOk");
  EXPECT_FALSE(menu.Shown("WelcomeWindow"));
  EXPECT_FALSE(anim->GetBool("openPop"));
  EXPECT_EQ(PreferenceStore::GetInt("FirstStep"), 1);

  menu.Load();  // a later start
  EXPECT_FALSE(menu.Shown("WelcomeWindow"));
}

TEST(SceneFlowMenu, FreshPlayerHasNoRaceButton) {
  MenuFlow menu;
  menu.Load();
  EXPECT_FALSE(menu.Shown("RaceButton"));
  // Loading the menu writes the owned-cars save even when the player has no car.
  EXPECT_TRUE(FileSystem::Exists(SaveFiles::PathOf(SaveFiles::Kind::OwnedCars)));
  // The save folders are there for the first statistics save.
  EXPECT_TRUE(FileSystem::IsFolder(FileSystem::DataFolder() + "/gamesettings/as"));
}

TEST(SceneFlowMenu, RaceButtonOfAnOwnerStartsTheRace) {
  MenuFlow menu;
  BuyedCars owned;
  // Car 0 is on disk before the load. The menu start has to read it and set the received flag in
  // the catalogue, and the race button is expected along with it.
  owned._myCars = {0};
  // The folder comes first, as the save is written into it.
  ASSERT_TRUE(SaveFiles::CreateOwnedCarsFolder());
  ASSERT_TRUE(SaveFiles::SaveOwnedCars(owned));
  PreferenceStore::SetInt("FirstStep", 1);
  menu.Load();
  ASSERT_TRUE(menu.Shown("RaceButton"));
  EXPECT_TRUE(GameData::Instance().carBase._bdCar[0]._isRecieved);
  menu.Click("RaceButton");
  // Click has already run the frame after the release, so the requested scene change is done by
  // now.
  EXPECT_EQ(menu.raceLoads, 1);
  EXPECT_EQ(menu.engine.activeSceneIndex(), 2);
}

TEST(SceneFlowMenu, LoadingPictureCoversTheMenuForThreeSeconds) {
  MenuFlow menu;
  menu.Load();
  // The pointer is kept because the object is looked at again after it has been switched off.
  GameObject* loading = menu.engine.Find("LoadingPicture");
  ASSERT_NE(loading, nullptr);
  std::set<std::string> received;
  for (const ListScreens& s : GameData::Instance().screenBase._BDScreens) {
    if (s._isRecieve) received.insert(s._screen);
  }
  EXPECT_EQ(received.count(loading->GetComponent<RawImage>()->texture), 1u);
  // Three seconds are 180 frames: after 179 frames about 2.98 s have passed and the picture still
  // covers the menu; the next frame closes it.
  menu.Frames(179);
  EXPECT_TRUE(loading->activeSelf());
  menu.Frames(1);
  EXPECT_FALSE(loading->activeSelf());
}

// A loading picture over a list of its own.
struct Loader {
  // The seed feeds the engine's random numbers, so a run over several seeds sees different picks
  // while each one stays repeatable.
  explicit Loader(std::vector<ListScreens> list, uint64_t seed = 1) : engine(seed) {
    screens._BDScreens = std::move(list);
    // The loader's fields are filled after AddComponent, so it may pick a picture only once this
    // builder has returned. The pick is still done before LoadSceneNow returns, as the tests read
    // the index and texture without running a frame.
    engine.RegisterScene(1, [this](Engine& e) {
      GameObject* o = e.CreateObject("LoadingPicture");
      picture = o->AddComponent<RawImage>("before");
      loader = o->AddComponent<ScreenLoaderLevel>();
      loader->_SB = &screens;
      loader->_background = picture;
    });
    engine.LoadSceneNow(1);
  }
  Engine engine;
  ScreenBase screens;
  RawImage* picture = nullptr;
  ScreenLoaderLevel* loader = nullptr;
};

ListScreens Screen(const char* picture, bool received) {
  ListScreens s;
  s._screen = picture;
  s._isRecieve = received;
  return s;
}

TEST(ScreenLoaderLevel, IndexComesFromTheReceivedCountAndPicksFromTheWholeList) {
  struct Case {
    std::vector<ListScreens> list;
    std::set<std::string> possible;
  } cases[] = {
      {{Screen("a", true), Screen("b", true), Screen("c", true), Screen("d", false)}, {"a", "b", "c"}},
      {{Screen("a", false), Screen("b", false)}, {"a"}},                  // none received: the first
      {{Screen("a", false), Screen("b", true), Screen("c", false)}, {"a"}},  // one received: position 0
  };
  // The index is drawn below the received count and then used on the whole list. With three of
  // four received it is 0, 1 or 2, giving "a", "b" or "c" and never "d". Forty seeds are enough to
  // meet all the possible pictures.
  for (const Case& c : cases) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      Loader l(c.list, seed);
      EXPECT_GE(l.loader->index, 0);
      // With nothing received the count is 0, and the bound is raised to 1 so that index 0 stays
      // allowed.
      EXPECT_LT(l.loader->index, std::max(1, ScreenLoaderLevel::ReceivedCount(l.screens)));
      seen.insert(l.picture->texture);
    }
    EXPECT_EQ(seen, c.possible);
  }
}

TEST(ScreenLoaderLevel, EmptyListKeepsThePictureAndStillCloses) {
  // There is no entry to pick, so the texture set by the builder must survive. The three-second
  // close does not depend on the list and must leave no routine running.
  Loader l({});
  EXPECT_EQ(l.picture->texture, "before");
  for (int i = 0; i < 180; ++i) l.engine.RunFrame(kDt);
  EXPECT_FALSE(l.picture->gameObject().activeSelf());
  EXPECT_EQ(l.engine.activeRoutineCount(), 0);
}

TEST(PopUp, OpenFollowsTheWindow) {
  Engine engine;
  PopUp* popUp = nullptr;
  Animator* anim = nullptr;
  engine.RegisterScene(1, [&](Engine& e) {
    GameObject* window = e.CreateObject("Window");
    anim = window->AddComponent<Animator>();
    popUp = window->AddComponent<PopUp>();
    popUp->_anim = anim;
  });
  engine.LoadSceneNow(1);
  // The flag is set when the component becomes enabled and cleared when it becomes disabled,
  // whether the whole object is switched off or just the component, as in the last step.
  EXPECT_TRUE(anim->GetBool("openPop"));
  popUp->gameObject().SetActive(false);
  EXPECT_FALSE(anim->GetBool("openPop"));
  popUp->gameObject().SetActive(true);
  EXPECT_TRUE(anim->GetBool("openPop"));
  popUp->SetEnabled(false);
  EXPECT_FALSE(anim->GetBool("openPop"));
}

TEST(MainUI, MakesTheSaveFoldersAndGoesToTheRace) {
  AppTestState state;
  Engine engine;
  int races = 0;
  MainUI* ui = nullptr;
  engine.RegisterScene(1, [&](Engine& e) { ui = e.CreateObject("MainUI")->AddComponent<MainUI>(); });
  engine.RegisterScene(2, [&](Engine&) { ++races; });
  engine.LoadSceneNow(1);
  // No frame has run yet: the folders must be there as soon as the scene is loaded, since later
  // saves go into them.
  for (const char* sub : {"as", "vf", "gd", "df", "bs", "ev"}) {
    EXPECT_TRUE(FileSystem::IsFolder(FileSystem::DataFolder() + "/gamesettings/" + sub)) << sub;
  }
  ui->GoRace();
  EXPECT_EQ(engine.activeSceneIndex(), 1) << "the load happens at the end of the frame";
  engine.RunFrame(kDt);
  EXPECT_EQ(races, 1);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
}

}  // namespace
}  // namespace sky
