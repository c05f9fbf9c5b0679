/*
 * Drives the real menu scene with the keyboard alone: Tab and Shift+Tab move the focus, Return and
 * Space press a control, and the arrow keys move a slider. KeyboardMenu loads the scene and finds
 * its KeyboardFocus, and its helpers turn a key press into frames, since queued input takes effect
 * only when a frame runs. The test is one continuous session, so each step starts from the focus
 * and the panel state that the step before it left.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "app/KeyboardFocus.h"
#include "app/MainUI.h"
#include "app/scenes/MenuScene.h"
#include "platform/engine/Engine.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct KeyboardMenu {
  KeyboardMenu() {
    UiSystem::SetScreenSize({1920, 1080});
    PreferenceStore::SetString("language", "EN");
    PreferenceStore::SetInt("FirstStep", 1);  // no welcome window over the menu
    engine.RegisterScene(1, BuildMenuScene);
    engine.LoadSceneNow(1);
    Frames(2);
    focus = engine.FindObjectOfType<KeyboardFocus>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  // Key down and key up each get a frame of their own, so two presses of the same key in a row
  // count as two.
  void Press(Key key) {
    engine.input().QueueKey(key, true);
    Frames(1);
    engine.input().QueueKey(key, false);
    Frames(1);
  }
  std::string Focused() { return focus->focused() ? focus->focused()->gameObject().name() : std::string(); }
  // Tabs until the named control has the focus; false when a whole round does not reach it.
  bool TabTo(const std::string& name) {
    // One press more than the number of reachable controls is allowed, which covers a full round
    // even when nothing has the focus at the start. The round is measured once, so the set of
    // controls should not change while tabbing.
    size_t round = focus->Reachable().size();
    for (size_t i = 0; i <= round; ++i) {
      if (Focused() == name) return true;
      Press(Key::Tab);
    }
    return Focused() == name;
  }

  test::AppTestState state;
  Engine engine;
  KeyboardFocus* focus = nullptr;
};

TEST(KeyboardFocus, TabReachesTheControlsAndReturnPressesThem) {
  KeyboardMenu menu;
  ASSERT_NE(menu.focus, nullptr);
  EXPECT_EQ(menu.Focused(), "");
  menu.Press(Key::Tab);
  EXPECT_EQ(menu.Focused(), "GarageTab");  // reading order starts top left

  ASSERT_TRUE(menu.TabTo("SettingsButton"));
  MainUI* ui = menu.engine.FindObjectOfType<MainUI>();
  menu.Press(Key::Return);
  menu.Frames(1);
  EXPECT_TRUE(ui->_animFlag) << "Return pressed the settings button";

  // The open panel covers the controls under it: none of them takes the focus.
  for (Selectable* s : menu.focus->Reachable()) EXPECT_NE(s->gameObject().name(), "AccountButton");
  ASSERT_TRUE(menu.TabTo("MusicSlider"));
  Slider* music = ui->_volumeSound.get();
  float before = music->value();
  menu.Press(Key::Right);
  // One step is 0.05. The two Left presses that follow start from before + 0.05 and so end at
  // before - 0.05.
  EXPECT_NEAR(music->value(), before + 0.05f, 1e-5);
  menu.Press(Key::Left);
  menu.Press(Key::Left);
  EXPECT_NEAR(music->value(), before - 0.05f, 1e-5);

  // Shift+Tab goes back.
  menu.Press(Key::Tab);
  std::string next = menu.Focused();
  // Shift stays down across the whole Tab press, both its frames. The extra frame after the
  // release lets the menu see Shift up before the next TabTo moves forward.
  menu.engine.input().QueueKey(Key::Shift, true);
  menu.Press(Key::Tab);
  menu.engine.input().QueueKey(Key::Shift, false);
  menu.Frames(1);
  EXPECT_EQ(menu.Focused(), "MusicSlider") << "back from " << next;

  ASSERT_TRUE(menu.TabTo("CloseSettingsButton"));
  menu.Press(Key::Space);
  menu.Frames(1);
  EXPECT_FALSE(ui->_animFlag) << "Space pressed the close button";
}

}  // namespace
}  // namespace sky
