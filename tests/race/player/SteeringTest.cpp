/*
 * Drives the steering buttons, the swipe pad, the frame-rate label, a swipe logger and a
 * car-nudging button through whole engine frames, then checks what reached the car, the label or
 * the log. The fixture registers a scene that wires the parts to one another, so its tests call
 * Load first and then alternate input with Frame. Input is written straight into the button flags,
 * sent through the UI by object name, or queued as touches before a frame runs. The last two tests
 * build their own small engine instead.
 */
#include <gtest/gtest.h>

#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "race/player/Car.h"
#include "race/player/CarDynamic.h"
#include "race/player/SwipingPAD.h"
#include "race/player/TouchPad.h"
#include "race/player/TurnLeft.h"
#include "race/player/TurnRight.h"

namespace sky {
namespace {


// The pointers stay null until Load has run the scene builder, so a test must not use them
// earlier.
struct SteeringFixture : ::testing::Test {
  Engine engine;
  Car* car = nullptr;
  TurnLeft* left = nullptr;
  TurnRight* right = nullptr;
  SwipingPAD* pad = nullptr;
  Label* fps = nullptr;

  void Load() {
    engine.RegisterScene(2, [this](Engine& e) {
      GameObject* c = e.CreateObject("Player");
      c->SetTag("Player");
      car = c->AddComponent<Car>();
      car->_rb = c->AddComponent<RigidBody>(1.0f, false, false);
      e.CreateObject("EventSystem")->AddComponent<UiSystem>();
      GameObject* canvas = UiBuilder::MakeCanvas(e, "Canvas");
      Node* root = &canvas->transform();
      // Pad on the right half, buttons bottom left (1920 x 1080 screen).
      pad = UiBuilder::MakeImage(e, "Pad", root, UiLayout::At({0.75f, 0.5f}, {0, 0}, {960, 1080}))
                ->gameObject()
                .AddComponent<SwipingPAD>();
      fps = UiBuilder::MakeLabel(e, "Fps", root, UiLayout::At({0, 1}, {100, -30}, {200, 60}));
      pad->_fps = fps;
      pad->_car = car;
      left = UiBuilder::MakeImage(e, "Left", root, UiLayout::At({0, 0}, {150, 150}, {200, 200}))
                 ->gameObject()
                 .AddComponent<TurnLeft>();
      right = UiBuilder::MakeImage(e, "Right", root, UiLayout::At({0, 0}, {400, 150}, {200, 200}))
                  ->gameObject()
                  .AddComponent<TurnRight>();
      left->car = car;
      right->car = car;
      // The buttons refer to each other, so both have to exist before either link can be set.
      left->_tr = right;
      right->_tl = left;
    });
    engine.LoadSceneNow(2);
  }
  void Frame() { engine.RunFrame(1.0f / 60.0f); }
  // GlobalSettings outlives the fixture; without this reset a test that changes _FPS would affect
  // the tests after it.
  void TearDown() override { GlobalSettings::ResetToDefaults(); }
};

TEST_F(SteeringFixture, OneHeldButtonSteersAndBothHeldLeaveTheLaterCall) {
  Load();
  left->_pressed = true;
  Frame();
  EXPECT_EQ(car->_direction, -1.0f);
  right->_pressed = true;
  Frame();
  // Both components call Turn in the same frame; the one that runs later wins.
  EXPECT_EQ(car->_direction, 1.0f);
  // Letting go of one button must not straighten the car while the other is still held.
  left->_pressed = false;
  Frame();
  EXPECT_EQ(car->_direction, 1.0f);
  right->_pressed = false;
  Frame();
  EXPECT_EQ(car->_direction, 0.0f);
}

TEST_F(SteeringFixture, ButtonsFollowThePointerThroughTheUi) {
  Load();
  ASSERT_TRUE(UiSystem::PressOn(engine, "Left"));
  Frame();
  EXPECT_TRUE(left->_pressed);
  EXPECT_EQ(car->_direction, -1.0f);
  ASSERT_TRUE(UiSystem::ReleaseOn(engine, "Left"));
  Frame();
  EXPECT_FALSE(left->_pressed);
  // The direction is read one frame after the flag, so the test does not demand that the car
  // straightens in the very frame of the release.
  Frame();
  EXPECT_EQ(car->_direction, 0.0f);
}

TEST_F(SteeringFixture, PadStreamsUpAndDownFromTheStartPointWithoutDeadZone) {
  Load();
  Input& in = engine.input();
  // The pad is 960 wide around x = 0.75 * 1920 = 1440, so it covers 960 to 1920 and this touch
  // begins inside it.
  in.QueueTouch(3, TouchPhase::Began, {1400, 500});
  Frame();
  EXPECT_TRUE(pad->_isDragging);
  EXPECT_EQ(car->_vertical, 0.0f);  // no difference yet
  // A single pixel above the start at 500 already gives the full 1.
  in.QueueTouch(3, TouchPhase::Moved, {1400, 501});
  Frame();
  EXPECT_EQ(car->_vertical, 1.0f);
  EXPECT_EQ(pad->_vec2, 1);
  in.QueueTouch(3, TouchPhase::Moved, {1400, 420});
  Frame();
  EXPECT_EQ(car->_vertical, -1.0f);
  // The touch's last frame still sends -1 after the 0 of the ended touch.
  in.QueueTouch(3, TouchPhase::Ended, {1400, 420});
  Frame();
  EXPECT_FALSE(pad->_isDragging);
  EXPECT_EQ(car->_vertical, 0.0f);
  Frame();
  EXPECT_EQ(car->_vertical, 0.0f);
}

TEST_F(SteeringFixture, TouchComingFromOutsideComparesWithTheLastStartPoint) {
  Load();
  pad->startPos = {0, 600, 0};
  pad->_isDragging = true;
  engine.input().QueueTouch(4, TouchPhase::Began, {200, 700});  // outside the pad
  Frame();
  EXPECT_EQ(car->_vertical, 0.0f);
  // The hand-set start of 600 is still in force: 650 lies above it and gives 1, while the touch's
  // own start at 700 would have given -1.
  engine.input().QueueTouch(4, TouchPhase::Moved, {1300, 650});  // now inside, above 600
  Frame();
  EXPECT_EQ(car->_vertical, 1.0f);
}

TEST_F(SteeringFixture, FrameRateReadOutRefreshesOnceASecond) {
  Load();
  EXPECT_EQ(fps->text(), "FPS: 0");  // written at load, before any frame has a duration
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(fps->text(), "FPS: 60");
  engine.RunFrame(1.0f / 30.0f);
  EXPECT_EQ(fps->text(), "FPS: 60");  // not refreshed before the second is over
  // With the 1/30 s frame above this makes 31 frames, just over one second, so the text has been
  // rewritten by now.
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 30.0f);
  EXPECT_EQ(fps->text(), "FPS: 30");
}

TEST_F(SteeringFixture, ReadOutOffHidesTheLabelAndRunsNoRoutine) {
  // Has to be set before Load, because the label and its routine are set up while the scene
  // starts.
  GlobalSettings::_FPS = false;
  Load();
  Frame();
  EXPECT_FALSE(fps->gameObject().activeSelf());
  EXPECT_EQ(engine.activeRoutineCount(), 0);
}

TEST(TouchPadTest, LogsTheNormalisedSwipeOfTheFirstFinger) {
  Engine engine;
  engine.CreateObject("pad")->AddComponent<TouchPad>();
  engine.RunFrame(0.02f);
  engine.input().QueueTouch(0, TouchPhase::Began, {100, 100});
  engine.RunFrame(0.02f);
  // The swipe from (100, 100) to (100, 300) is (0, 200), which normalises to (0, 1) and is logged
  // as 0///1.
  engine.input().QueueTouch(0, TouchPhase::Ended, {100, 300});
  Log::StartCapture();
  engine.RunFrame(0.02f);
  EXPECT_NE(Log::StopCapture().find("0///1"), std::string::npos);
}

TEST(CarDynamicTest, TurnNudgesTheCarByItsOwnPosition) {
  Engine engine;
  GameObject* player = engine.CreateObject("Player");
  player->SetTag("Player");
  player->transform().SetPosition({10, 2, 5});
  auto* dyn = engine.CreateObject("button")->AddComponent<CarDynamic>();
  // The length of this frame, 0.5 s, is the frame time that the Turn call below works with.
  engine.RunFrame(0.5f);
  dyn->Turn(1);
  // The step is the car's own x times the frame time times 1.2, so x becomes 10 + 6 = 16.
  EXPECT_EQ(player->transform().position(), (Vec3{10 + 10 * 0.5f * 1.2f, 2, 5}));
  dyn->_pressed = true;
  Log::StartCapture();
  engine.RunFrame(0.02f);
  EXPECT_NE(Log::StopCapture().find("hold"), std::string::npos);
}

}  // namespace
}  // namespace sky
