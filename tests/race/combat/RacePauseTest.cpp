#include <gtest/gtest.h>

#include "core/Translator.h"
#include "core/CarBase.h"
#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "race/combat/ContinueADS.h"
#include "race/combat/EnergyHP.h"
#include "race/combat/RacePause.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The pause made before the car, so that the car's second-chance handler runs after anything
// the pause could have subscribed: the pause must hold whatever the order.
struct PauseRig {
  Engine engine;
  CarBase cars;
  RacePause* pause = nullptr;
  EnergyHP* car = nullptr;
  GameObject* panel = nullptr;

  PauseRig() {
    GlobalSettings::ResetToDefaults();
    Translator::_translates.assign(26, "");
    CarBaseInfo info;
    info._id = 0;
    info._HP = 2.0f;
    info._shield = 1.5f;
    cars._bdCar.push_back(info);
    pause = engine.CreateObject("RacePause")->AddComponent<RacePause>();
    panel = engine.CreateObject("PausePanel");
    pause->_panel = panel;
    car = engine.CreateObject("Player")->AddComponent<EnergyHP>();
    car->_carBase = &cars;
    pause->_car = car;
    engine.RunFrame(kFrame);
  }
  ~PauseRig() {
    Translator::_translates.clear();
    GlobalSettings::ResetToDefaults();
  }
  void Defeat() {
    for (int i = 0; i < 10 && !car->defeated(); ++i) car->TakeBullet();
    ASSERT_TRUE(car->defeated());
  }
  float TimeAfterFrame() {
    engine.RunFrame(kFrame);
    return engine.time().time;
  }
};

TEST(RacePause, PausesStillAndGoesOnOnlyWhenResumed) {
  PauseRig rig;
  EXPECT_FALSE(rig.panel->activeSelf());
  rig.pause->OnApplicationFocus(false);
  EXPECT_TRUE(rig.pause->paused());
  EXPECT_TRUE(rig.panel->activeSelf());
  float t = rig.TimeAfterFrame();
  rig.pause->OnApplicationFocus(true);
  EXPECT_FLOAT_EQ(rig.TimeAfterFrame(), t) << "focus back does not resume";
  rig.pause->Resume();
  EXPECT_FALSE(rig.panel->activeSelf());
  EXPECT_GT(rig.TimeAfterFrame(), t);
}

TEST(RacePause, ResumingLeavesTheDefeatHoldingTheRace) {
  PauseRig rig;
  rig.Defeat();
  rig.pause->Pause();
  rig.pause->Resume();
  EXPECT_TRUE(rig.pause->defeatHolds());
  EXPECT_EQ(rig.engine.timeScale(), 0.0f);
  float t = rig.TimeAfterFrame();
  EXPECT_FLOAT_EQ(rig.TimeAfterFrame(), t);
}

TEST(RacePause, ASecondChanceDuringThePauseWaitsForTheResume) {
  PauseRig rig;
  rig.Defeat();
  rig.pause->Pause();
  // Raised between frames: the car's handler sets the time scale back to 1 and the next
  // frame's late step puts the pause back.
  ContinueADS::Continue.Raise();
  EXPECT_FALSE(rig.car->defeated());
  float t = rig.TimeAfterFrame();
  EXPECT_EQ(rig.engine.timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(rig.TimeAfterFrame(), t);
  rig.pause->Resume();
  EXPECT_EQ(rig.engine.timeScale(), 1.0f);
  EXPECT_GT(rig.TimeAfterFrame(), t);
}

}  // namespace
}  // namespace sky
