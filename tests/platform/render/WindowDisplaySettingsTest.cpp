/*
 * Checks that the static screen-awake setting reaches the real window when it next follows the
 * display settings. It needs the suite's shared hidden window and skips without one.
 */
#include <gtest/gtest.h>

#include "GlWindowTest.h"
#include "platform/render/DisplaySettings.h"

namespace sky {
namespace {

class WindowDisplaySettings : public test::GlWindowTest {
 protected:
  void TearDown() override { DisplaySettings::Reset(); }
};

TEST_F(WindowDisplaySettings, TheScreenAwakeChoiceReachesTheDesktopAtTheNextFrame) {
  // The skips stand in the test body because they must return from it before window_, null without
  // a display, is used.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  if (!window_) GTEST_SKIP() << "no window: " << openError_;
  struct Step {
    int sleepTimeout;
    bool screenSaver;
  } steps[] = {{DisplaySettings::kNeverSleep, false},
               {DisplaySettings::kSystemSetting, true},
               {DisplaySettings::kNeverSleep, false},
               {DisplaySettings::kNeverSleep, false}};
  for (const Step& s : steps) {
    DisplaySettings::sleepTimeout = s.sleepTimeout;
    window_->FollowDisplaySettings();
    EXPECT_EQ(window_->screenSaverEnabled(), s.screenSaver) << s.sleepTimeout;
  }
  // The window is shared by the suite, so the system's own behaviour is applied to it again before
  // leaving.
  DisplaySettings::sleepTimeout = DisplaySettings::kSystemSetting;
  window_->FollowDisplaySettings();
  EXPECT_TRUE(window_->screenSaverEnabled());
}

}  // namespace
}  // namespace sky
