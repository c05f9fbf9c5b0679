/*
 * Checks that the race button is shown only to a player who owns a car, and that a purchase brings
 * it back after a delay. RaceButtonScene puts the button's owner next to a UserItems store with
 * one more control that needs a car. Ownership is the _myCars list, which tests change directly in
 * place of a purchase. The scene is built on Load, so the list and the withStore flag must be set
 * before that call when they matter for the start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/MainButtons.h"
#include "core/SaveFiles.h"
#include "menu/garage/UserItems.h"
#include "platform/engine/Engine.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// The race button with its owner, the owned cars store and one more control that needs a car.
struct RaceButtonScene {
  RaceButtonScene() {
    CarBaseInfo car;
    catalogue._bdCar = {car};
    engine.RegisterScene(1, [this](Engine& e) {
      button = e.CreateObject("RaceButton");
      upgrade = e.CreateObject("UpgradeButton");
      // Read when the scene is built and not in the constructor, so a test can still change
      // withStore after making the fixture.
      if (withStore) {
        items = e.CreateObject("UserItems")->AddComponent<UserItems>();
        items->_CBI = &catalogue;
        items->_MyBuyedCars = &cars;
        items->_UIinteract = {upgrade};
      }
      owner = e.CreateObject("MainButtons")->AddComponent<MainButtons>();
      owner->_buttonRace = button;
    });
  }
  void Load() { engine.LoadSceneNow(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }

  test::TempDataFolder data;
  Engine engine;
  CarBase catalogue;
  BuyedCars cars;
  bool withStore = true;
  GameObject* button = nullptr;
  GameObject* upgrade = nullptr;
  UserItems* items = nullptr;
  MainButtons* owner = nullptr;
};

TEST(MainButtons, RaceButtonShowsOnlyWithAnOwnedCar) {
  struct Case {
    std::vector<int> owned;  // the list when the menu starts (no file: it stays as it is)
    bool withStore;
    // The last case owns a car but has no UserItems in the scene, and the button must then stay
    // hidden.
    bool shown;
  } cases[] = {{{}, true, false}, {{0}, true, true}, {{0}, false, false}};
  for (const Case& c : cases) {
    RaceButtonScene scene;
    scene.cars._myCars = c.owned;
    scene.withStore = c.withStore;
    scene.Load();
    EXPECT_EQ(scene.button->activeSelf(), c.shown) << c.owned.size() << " " << c.withStore;
  }
}

TEST(MainButtons, ABoughtCarShowsTheRaceButtonAndTheControlsOneSecondLater) {
  RaceButtonScene scene;
  scene.Load();
  // Hidden by hand so that its later return can only come from the restart.
  scene.upgrade->SetActive(false);
  ASSERT_FALSE(scene.button->activeSelf());

  scene.cars._myCars.push_back(0);  // the purchase
  scene.owner->ReloadButton();
  EXPECT_TRUE(scene.owner->IsInvoking("RestartMain"));
  // 59 frames of 1/60 s stay just under the one second delay, and the next frame reaches it.
  scene.Frames(59);
  EXPECT_FALSE(scene.button->activeSelf());
  EXPECT_FALSE(scene.upgrade->activeSelf());
  scene.Frames(1);
  EXPECT_TRUE(scene.button->activeSelf());
  EXPECT_TRUE(scene.upgrade->activeSelf());
}

TEST(MainButtons, RestartWithoutACarKeepsTheRaceButtonHiddenButShowsTheControls) {
  RaceButtonScene scene;
  scene.Load();
  scene.upgrade->SetActive(false);
  // Called directly, so the result shows without the delay. The race button depends on an owned
  // car, while the store's controls are shown in either case.
  scene.owner->RestartMain();
  EXPECT_FALSE(scene.button->activeSelf());
  EXPECT_TRUE(scene.upgrade->activeSelf());
}

}  // namespace
}  // namespace sky
