/*
 * Plays shots, energy balls and second chances to the energy bar by raising the static callbacks
 * it listens to, then reads back its level, picture and blinking. EnergyBar builds the bar with a
 * list of picture names and runs one frame before a test acts. GunProbe takes the gun's place at
 * the other end and counts the stop and restart calls the bar sends. Raising a callback changes
 * the level at once, while the blinking needs frames to run.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "race/combat/ContinueADS.h"
#include "race/combat/EnergyBall.h"
#include "race/combat/Health.h"
#include "race/combat/PlayerGun.h"

namespace sky {
namespace {

// At this step 12 frames are 0.2 s and 60 frames are one second.
constexpr float kFrame = 1.0f / 60.0f;

// Counts the energy bar's callbacks, as the gun would receive them.
struct GunProbe {
  int stops = 0;
  int restarts = 0;
  void Stop() { ++stops; }
  void Restart() { ++restarts; }
  GunProbe() {
    Health::_needEnergy.Subscribe<&GunProbe::Stop>(this);
    Health::ReloadGun.Subscribe<&GunProbe::Restart>(this);
  }
  // The callbacks are static and outlive the probe, so it must leave both before its memory goes;
  // a later test raises them again.
  ~GunProbe() {
    Health::_needEnergy.Unsubscribe<&GunProbe::Stop>(this);
    Health::ReloadGun.Unsubscribe<&GunProbe::Restart>(this);
  }
};

struct EnergyBar {
  Engine engine;
  Image* image = nullptr;
  Health* health = nullptr;
  // Pictures and level are set after AddComponent but before the first frame, so the bar already
  // has them when that frame runs.
  explicit EnergyBar(int level, int pictures = 12) {
    GameObject* o = engine.CreateObject("TakeEnergy");
    image = o->AddComponent<Image>();
    health = o->AddComponent<Health>();
    for (int i = 0; i < pictures; ++i) health->_health.push_back("energy_" + std::to_string(i));
    health->_healthLev = level;
    engine.RunFrame(kFrame);
  }
  void Shots(int n) {
    for (int i = 0; i < n; ++i) PlayerGun::_changeHP.Raise(1);
  }
};

TEST(HealthTest, PictureIndexFollowsTheLevelInStepsOfNine) {
  struct Case {
    int level, pictures, index;
  };
  // Twelve pictures split the levels into bands of nine from the bottom: 0 to 8 is picture 11, 9
  // to 17 is 10, and 50 lies in 45 to 53, picture 6. Levels outside the bands take the end
  // pictures, two pictures hold 50 at index 1, and fewer than two give -1.
  const Case cases[] = {{100, 12, 0}, {107, 12, 0}, {99, 12, 0}, {98, 12, 1}, {90, 12, 1}, {50, 12, 6},
                        {17, 12, 10}, {9, 12, 10}, {8, 12, 11}, {0, 12, 11}, {-1, 12, 11}, {104, 12, 0},
                        {50, 2, 1},   {50, 1, -1}, {50, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Health::PictureIndex(c.level, c.pictures), c.index) << "level " << c.level << ", " << c.pictures;
  }
}

TEST(HealthTest, EachShotCostsItsEnergyAndShowsThePicture) {
  EnergyBar bar(51);
  bar.Shots(1);
  EXPECT_EQ(bar.health->_healthLev, 50);
  EXPECT_EQ(bar.health->_index, 6);
  EXPECT_EQ(bar.image->picture, "energy_6");
}

TEST(HealthTest, AnEmptyBarStopsTheGunAndBlinks) {
  GunProbe gun;
  EnergyBar bar(1);
  bar.Shots(1);
  EXPECT_EQ(bar.health->_healthLev, 0);
  EXPECT_EQ(gun.stops, 1);
  EXPECT_EQ(bar.image->picture, "energy_11");
  float alphaAtStart = bar.image->color.a;
  for (int i = 0; i < 60; ++i) bar.engine.RunFrame(kFrame);
  EXPECT_EQ(bar.image->picture, "energy_11") << "the blinking ends each sample on picture 11";
  EXPECT_NE(bar.image->color.a, alphaAtStart) << "the bar pulses";
  EXPECT_GT(bar.engine.activeRoutineCount(), 0);
}

TEST(HealthTest, BallsGiveFiveUpTo104AndRestartTheGun) {
  struct Case {
    int before, after;
  };
  // Below 100 a ball adds five with no cap, so 99 becomes 104; from 100 up it sets exactly 100, so
  // 104 drops.
  for (Case c : {Case{97, 102}, Case{99, 104}, Case{100, 100}, Case{104, 100}, Case{0, 5}}) {
    GunProbe gun;
    EnergyBar bar(c.before);
    EnergyBall::_getEnergy.Raise();
    EXPECT_EQ(bar.health->_healthLev, c.after) << "from " << c.before;
    EXPECT_EQ(gun.restarts, 1);
  }
}

TEST(HealthTest, SameBallTwiceGivesEnergyTwice) {
  EnergyBar bar(50);
  EnergyBall::_getEnergy.Raise();
  EnergyBall::_getEnergy.Raise();
  EXPECT_EQ(bar.health->_healthLev, 60);
}

TEST(HealthTest, SecondChanceWithEnergyLeftShowsAFullBar) {
  EnergyBar bar(50);
  bar.Shots(1);
  ContinueADS::Continue.Raise();
  EXPECT_EQ(bar.health->_healthLev, 100);
  EXPECT_EQ(bar.image->picture, "energy_0");
}

TEST(HealthTest, SecondChanceWithAnEmptyBarKeepsBlinkingUntilABallAndAShot) {
  GunProbe gun;
  EnergyBar bar(1);
  bar.Shots(1);
  ContinueADS::Continue.Raise();
  EXPECT_EQ(bar.health->_healthLev, 100);
  EXPECT_EQ(gun.restarts, 0) << "the gun is not restarted by the second chance";
  for (int i = 0; i < 12; ++i) bar.engine.RunFrame(kFrame);
  EXPECT_EQ(bar.image->picture, "energy_11") << "the blinking goes on";
  EnergyBall::_getEnergy.Raise();
  EXPECT_EQ(gun.restarts, 1);
  bar.Shots(1);  // 99 after the ball (100 stays 100) and the shot
  // Level 99 is the lowest that still shows the first picture.
  EXPECT_EQ(bar.image->picture, "energy_0");
  for (int i = 0; i < 12; ++i) bar.engine.RunFrame(kFrame);
  EXPECT_EQ(bar.image->picture, "energy_0") << "the blinking ended";
  EXPECT_EQ(bar.engine.activeRoutineCount(), 0);
}

TEST(HealthTest, DisabledBarTakesNoShotsOrBallsButStillTheSecondChance) {
  EnergyBar bar(50);
  bar.health->SetEnabled(false);
  bar.Shots(3);
  EnergyBall::_getEnergy.Raise();
  EXPECT_EQ(bar.health->_healthLev, 50);
  ContinueADS::Continue.Raise();
  EXPECT_EQ(bar.health->_healthLev, 100);
}

}  // namespace
}  // namespace sky
