#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace sky {
namespace {

// Only a finger of a touch screen counts: not the mouse, not the game's own virtual fingers.
TEST(Input, ATouchScreenIsSeenOnlyWhenARealFingerBegins) {
  struct Case {
    int finger;
    TouchPhase phase;
    bool seen;
  } cases[] = {
      {kMouseFinger, TouchPhase::Began, false},
      {kFirstVirtualFinger, TouchPhase::Began, false},
      {kFirstVirtualFinger + 1, TouchPhase::Began, false},
      {1, TouchPhase::Moved, false},  // a move without a beginning is no touch
      {1, TouchPhase::Began, true},
      {16, TouchPhase::Began, true},
  };
  for (const Case& c : cases) {
    Input input;
    input.QueueTouch(c.finger, c.phase, {10.0f, 10.0f});
    input.BeginFrame();
    EXPECT_EQ(input.touchScreenSeen(), c.seen) << "finger " << c.finger;
  }
}

TEST(Input, ASeenTouchScreenIsRememberedAcrossFramesAndReset) {
  Input input;
  input.QueueTouch(2, TouchPhase::Began, {1.0f, 1.0f});
  input.BeginFrame();
  input.QueueTouch(2, TouchPhase::Ended, {1.0f, 1.0f});
  input.BeginFrame();
  input.BeginFrame();
  input.Reset();
  EXPECT_TRUE(input.touchScreenSeen());
  EXPECT_EQ(KeyFromName("P"), Key::P);
}

}  // namespace
}  // namespace sky
