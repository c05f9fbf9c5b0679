/*
 * Drives the menu scene with simulated clicks and raised events, then checks what comes out: an
 * opened link, a written save, window texts. A test builds a ShellMenu, puts static input such as
 * RunResult::_last in place, and calls Load, because that input has to be there when the scene
 * starts. Frames then advances the engine so that the effect of a click or a changed value can
 * show.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AppTestSupport.h"
#include "app/ApplicationSettings.h"
#include "app/GameSource.h"
#include "app/MainButtons.h"
#include "app/RunResultsWindow.h"
#include "app/StatisticsPanel.h"
#include "app/scenes/MenuScene.h"
#include "core/GameData.h"
#include "core/RunResult.h"
#include "core/SaveFiles.h"
#include "menu/garage/ShopActive.h"
#include "menu/garage/TuningManager.h"
#include "platform/engine/Engine.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PreferenceStore.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ShellMenu {
  ShellMenu() {
    UiSystem::SetScreenSize({1920, 1080});
    PreferenceStore::SetString("language", "EN");
    // Marks the first-start welcome as already confirmed, so its window does not open over the
    // buttons clicked here.
    PreferenceStore::SetInt("FirstStep", 1);
    engine.RegisterScene(1, BuildMenuScene);
  }
  ~ShellMenu() {
    // Both are static and outlive the fixture: the handler holds a reference to a test's local
    // string, and a leftover result would greet the next test's menu.
    LinkOpener::SetHandler({});
    RunResult::_last.reset();
  }
  void Load() {
    engine.LoadSceneNow(1);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  void Click(const char* name) {
    // A failed ASSERT leaves this helper but not the calling test, which runs on; the streamed
    // name tells which click failed.
    ASSERT_TRUE(UiSystem::PressOn(engine, name)) << name;
    UiSystem::ReleaseOn(engine, name);
    Frames(1);
  }
  std::string Text(const char* name) {
    GameObject* o = engine.Find(name);
    return o && o->GetComponent<Label>() ? o->GetComponent<Label>()->text() : "<none>";
  }

  test::AppTestState state;
  Engine engine;
};

TEST(MenuShell, TheStorePageButtonOpensTheStorePageSetting) {
  ShellMenu menu;
  std::string opened;
  LinkOpener::SetHandler([&opened](const std::string& url) { opened = url; });
  menu.Load();
  menu.Click("SettingsButton");
  menu.Frames(1);
  menu.Click("StorePageButton");
  EXPECT_FALSE(ApplicationSettings::Current().storePageUrl.empty());
  EXPECT_EQ(opened, ApplicationSettings::Current().storePageUrl);
}

TEST(MenuShell, APurchaseShowsTheControlsAndAnUpgradeSavesTheStatistics) {
  ShellMenu menu;
  menu.Load();
  auto* buttons = menu.engine.FindObjectOfType<MainButtons>();
  ASSERT_NE(buttons, nullptr);
  ShopActive::Reaction_Buy.Raise();
  // Checked without running a frame: the purchase leaves a delayed RestartMain call waiting.
  EXPECT_TRUE(buttons->IsInvoking("RestartMain"));

  GameData::Instance().player._cm = 321.0f;
  const std::string stats = SaveFiles::PathOf(SaveFiles::Kind::Statistics);
  // With the old save gone, a successful load proves that the event wrote a new one.
  if (FileSystem::Exists(stats)) std::remove(stats.c_str());
  TuningManager::_SetChange.Raise();
  SOGamePlayer read;
  ASSERT_EQ(SaveFiles::LoadStatistics(read), SaveFiles::LoadStatus::Loaded);
  EXPECT_FLOAT_EQ(read._cm, 321.0f);
}

TEST(MenuShell, TheResultsOfAWonRunShowOnceAndTheStatisticsPageFollowsTheMoney) {
  ShellMenu menu;
  RunResult run;
  run.money = 53.7f;
  run.hits = 74;
  run.distance = 874.6f;
  run.rating = 0.09f;
  RunResult::_last = run;
  menu.Load();
  EXPECT_EQ(menu.Text("RunResultValue0"), "+53.70");
  EXPECT_EQ(menu.Text("RunResultValue1"), "74");
  // Distance is cut to whole metres, not rounded: 874.6 shows as 874.
  EXPECT_EQ(menu.Text("RunResultValue2"), "874 m");
  EXPECT_EQ(menu.Text("RunResultValue3"), "+0.09");
  menu.Click("RunResultsWindow");  // a click anywhere on it
  EXPECT_EQ(menu.engine.Find("RunResultsWindow"), nullptr);
  menu.Load();  // the next menu start greets with nothing
  EXPECT_EQ(menu.engine.Find("RunResultsWindow"), nullptr);

  menu.Click("StatsTab");
  SOGamePlayer& player = GameData::Instance().player;
  player._cm = 12.5f;
  menu.Frames(1);
  EXPECT_EQ(menu.Text("StatsValue0"), "12.50");
  player._cm = 99.0f;  // an advert pays while the page is open
  // No click comes between the two values, so the open page has to read the money again by itself.
  menu.Frames(1);
  EXPECT_EQ(menu.Text("StatsValue0"), "99.00");
}

}  // namespace
}  // namespace sky
