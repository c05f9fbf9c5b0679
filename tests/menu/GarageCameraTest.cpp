/*
 * Drives the garage's camera controls, panels, tabs and display car through real engine frames and
 * checks the state they reach. The camera tests share a fixture that wires a swipe area and an
 * auto-turn to the same pivot and camera; touches and wheel steps are queued on the engine's input
 * and take effect when a frame runs. The panel and display tests build small scenes of their own.
 * Expected angles and zooms are speed times frames times kDt, so the number of frames run matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "menu/garage/GaragePanels.h"
#include "menu/garage/SwipingControl.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"

namespace sky {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Maps an angle above 180 to its negative equal, so that 350 becomes -10 and a small turn either
// way from zero gives a small difference.
float Yaw(const Node& node) {
  float y = node.eulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

// The garage's touch area over the left half of a 1000 x 600 screen, its auto-turn and a
// camera resting on an arm 5 units behind the pivot.
struct GarageCamera : ::testing::Test {
  Engine engine;
  SwipingControl* swipe = nullptr;
  CameraRotation* turn = nullptr;
  Node* pivot = nullptr;
  Node* camera = nullptr;

  void SetUp() override {
    engine.RegisterScene(1, [this](Engine& e) {
      pivot = &e.CreateObject("Pivot")->transform();
      camera = &e.CreateObject("Camera", pivot)->transform();
      camera->SetLocalPosition({0, 0, -5});
      swipe = e.CreateObject("Area")->AddComponent<SwipingControl>();
      swipe->_rect = Rect(0, 0, 500, 600);
      swipe->_pivot = pivot;
      swipe->_cam = camera;
      turn = e.CreateObject("Turn")->AddComponent<CameraRotation>();
      turn->TargetObject = pivot;
      turn->defultCamera = camera;
      turn->_sp = swipe;
      turn->_camspeed = -30.0f;
      // The two components point at each other: a touch on the area has to switch the auto-turn
      // off, and resting has to switch it on again.
      swipe->_camRot = turn;
    });
    engine.LoadSceneNow(1);
    engine.RunFrame(kDt);
  }
  // One call is one frame, so a loop of 30 calls also lets 30 * kDt = 0.5 s pass.
  void Touch(TouchPhase phase, Vec2 at, int finger = 0) {
    engine.input().QueueTouch(finger, phase, at);
    engine.RunFrame(kDt);
  }
};

TEST_F(GarageCamera, SwipeRightTurnsThePivotThenTheAutoTurnGoesOnTheSameWayAtItsOwnSpeed) {
  swipe->_isDragging = true;
  Touch(TouchPhase::Began, {100, 300});
  EXPECT_FALSE(turn->enabled()) << "a touch on the area stops the auto-turn";
  float before = Yaw(*pivot);
  for (int i = 0; i < 30; ++i) Touch(TouchPhase::Moved, {110.0f + 5.0f * i, 300});
  // The turn depends on time, not on the distance swiped: 8 degrees per second over 30 frames is 4
  // degrees, though the first move covers 10 pixels and the later ones 5.
  EXPECT_NEAR(Yaw(*pivot) - before, 8.0f * 30 * kDt, 1e-3f);
  EXPECT_EQ(swipe->_vec, 1);
  engine.RunFrame(kDt);  // the finger rests: stationary
  EXPECT_TRUE(turn->enabled());
  before = Yaw(*pivot);
  for (int i = 0; i < 60; ++i) engine.RunFrame(kDt);
  // A negative speed turns the same way as its positive value.
  EXPECT_NEAR(Yaw(*pivot) - before, 30.0f * 60 * kDt, 0.05f);
}

TEST_F(GarageCamera, TouchesOutsideTheAreaAreIgnoredEvenWhileDragging) {
  swipe->_isDragging = true;
  // The area ends at x = 500, so a touch starting at 700 must neither set a direction nor stop the
  // auto-turn.
  Touch(TouchPhase::Began, {700, 300});
  for (int i = 0; i < 10; ++i) Touch(TouchPhase::Moved, {720.0f + 10.0f * i, 300});
  EXPECT_EQ(swipe->_vec, 0);
  EXPECT_TRUE(turn->enabled());
}

TEST_F(GarageCamera, PinchAndWheelZoomStayWithinTheirBoundsAndStepAtMostTheirSpeed) {
  for (float d : {1000.0f, -1000.0f}) {
    float last = swipe->zoomPosition;
    // A step is at most 1.5 / 60 = 0.025, so crossing from 1.5 to -1 takes at least 100 steps; 200
    // leave room to arrive and then show that the bound holds.
    for (int i = 0; i < 200; ++i) {
      swipe->Zoom(d, 0.0f);
      EXPECT_LE(std::fabs(swipe->zoomPosition - last), 1.5f * kDt + 1e-5f);
      last = swipe->zoomPosition;
      engine.RunFrame(kDt);
    }
    EXPECT_FLOAT_EQ(swipe->zoomLevel, d > 0 ? 1.5f : -1.0f);
    EXPECT_FLOAT_EQ(swipe->zoomPosition, swipe->zoomLevel);
  }
  for (int i = 0; i < 120; ++i) {
    engine.input().QueueWheel({0, 5});
    engine.RunFrame(kDt);
  }
  EXPECT_FLOAT_EQ(turn->zoomLevel, 1.5f);
  // From its rest at -5 the camera ends at -3.5. The pinch loop finished at -1, and that zoom is
  // not added to the wheel's.
  EXPECT_NEAR(camera->localPosition().z, -5.0f + 1.5f, 1e-4f) << "the camera moves along its view";
}

TEST(GaragePanels, RightPanelOpensOnlyWithTheLeftAndTabsShowThePageOfTheirPosition) {
  Engine engine;
  UICarSettingsAndUpd* panels = nullptr;
  TabGrpoup* tabs = nullptr;
  std::vector<TabButtons*> headers;
  std::vector<GameObject*> pages;
  engine.RegisterScene(1, [&](Engine& e) {
    GameObject* o = e.CreateObject("Panels");
    panels = o->AddComponent<UICarSettingsAndUpd>();
    panels->_LEFT = o->AddComponent<Animator>();
    panels->_RIGHT = e.CreateObject("Right")->AddComponent<Animator>();
    tabs = e.CreateObject("Tabs")->AddComponent<TabGrpoup>();
    GameObject* bar = e.CreateObject("Bar");
    for (int i = 0; i < 3; ++i) {
      // The headers must be children of one bar in the same order as the pages, because a header's
      // position there picks the page: headers[2] opens pages[2].
      auto* header = e.CreateObject("Tab", &bar->transform())->AddComponent<TabButtons>();
      header->tabGrpoup = tabs;
      headers.push_back(header);
      pages.push_back(e.CreateObject("Page"));
      tabs->_tabs.push_back(pages.back());
    }
    tabs->_userPanel = e.CreateObject("Home");
  });
  engine.LoadSceneNow(1);
  // With the left panel still closed this call has no effect; the same call after OpenLeft works.
  panels->OpenRight();
  EXPECT_FALSE(panels->_rgt);
  panels->OpenLeft();
  panels->OpenRight();
  EXPECT_TRUE(panels->_rgt && panels->_RIGHT->GetBool(UICarSettingsAndUpd::kRightBool));
  panels->OpenLeft();  // closing the left closes the right too
  EXPECT_FALSE(panels->_lft || panels->_rgt || panels->_RIGHT->GetBool(UICarSettingsAndUpd::kRightBool));

  tabs->OnTabSelected(headers[2]);
  EXPECT_EQ(tabs->selectedTab, headers[2]);
  EXPECT_EQ(std::vector<bool>({pages[0]->activeSelf(), pages[1]->activeSelf(), pages[2]->activeSelf()}),
            std::vector<bool>({false, false, true}));
  EXPECT_FALSE(tabs->_userPanel->activeSelf());
  tabs->CloseAllTabs();
  EXPECT_FALSE(pages[2]->activeSelf());
  EXPECT_EQ(tabs->selectedTab, nullptr);
}

}  // namespace
}  // namespace sky

#include "menu/garage/SkinChanger.h"
#include "platform/render/MeshRenderer.h"

namespace sky {
namespace {

TEST(SkinChanger, MaterialEveryFifthSecondEmissionEverySecond) {
  Engine engine;
  SkinChanger* changer = nullptr;
  engine.RegisterScene(1, [&](Engine& e) {
    GameObject* o = e.CreateObject("Display");
    changer = o->AddComponent<SkinChanger>();
    changer->_mr = o->AddComponent<MeshRenderer>("box");
    changer->_baseMat = {"mat_a", "mat_b", "mat_c"};
    // Four emissions against three materials, so the two cycles wrap at different times.
    changer->_emissions = {"em0", "em1", "em2", "em3"};
  });
  engine.LoadSceneNow(1);
  std::vector<std::string> materials, emissions;
  for (int second = 0; second < 6; ++second) {
    // The sample comes before the second's 60 frames, so sample n shows the state after n seconds:
    // the emission wraps from em3 to em0 at sample 3, and mat_b appears at sample 4.
    Material* m = changer->_mr->sharedMaterial();
    // Comparing the first five characters leaves out whatever follows the base name.
    materials.push_back(m->name().substr(0, 5));
    emissions.push_back(m->GetTexture("_EmissionMap"));
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(materials, (std::vector<std::string>{"mat_a", "mat_a", "mat_a", "mat_a", "mat_b", "mat_b"}));
  EXPECT_EQ(emissions, (std::vector<std::string>{"em1", "em2", "em3", "em0", "em1", "em2"}));
}

}  // namespace
}  // namespace sky
