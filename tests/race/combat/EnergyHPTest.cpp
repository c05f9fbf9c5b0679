/*
 * Checks how a car's shield and health are spent, lost and given back. CarRig wires an EnergyHP to
 * its car data, bars, pop-up and boss, and runs one frame to start it; tests then call TakeBullet
 * or raise the callbacks for a win, a second chance or an ability. Defeat pauses the engine's time
 * and a second chance resumes it, whereas a win leaves time running. Settings, texts and callbacks
 * are static, so the rig resets the first two on its way out and its handlers have to leave the
 * callbacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Translator.h"
#include "core/CarBase.h"
#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "race/combat/ContinueADS.h"
#include "race/combat/EnemyUI.h"
#include "race/combat/EnergyHP.h"
#include "race/combat/PlayerAbilities.h"
#include "race/combat/TriggerObstacles.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A player car with its shield and health, the two bars, the pop-up and a boss health.
struct CarRig {
  Engine engine;
  CarBase cars;
  GameObject* car = nullptr;
  EnergyHP* hp = nullptr;
  MeshRenderer* shieldMesh = nullptr;
  Image* shieldBar = nullptr;
  Image* healthBar = nullptr;
  GameObject* popup = nullptr;
  GameObject* adsButton = nullptr;
  Label* title = nullptr;
  Label* line = nullptr;
  EnemyUI* boss = nullptr;

  CarRig(float shield, float health) {
    GlobalSettings::ResetToDefaults();
    // The table needs entries up to index 22 before the next three lines write to it; the other
    // texts stay empty, so a wrong index would show up in the labels.
    Translator::_translates.assign(26, "");
    Translator::_translates[20] = "Car wrecked";
    Translator::_translates[21] = "Watch an advert";
    Translator::_translates[22] = "Victory!";
    CarBaseInfo info;
    info._id = 0;
    info._HP = health;
    info._shield = shield;
    cars._bdCar.push_back(info);
    shieldBar = engine.CreateObject("ShieldBar")->AddComponent<Image>();
    healthBar = engine.CreateObject("HealthBar")->AddComponent<Image>();
    popup = engine.CreateObject("WinPopup");
    adsButton = engine.CreateObject("AdsButton", &popup->transform());
    title = engine.CreateObject("WinDieInfo", &popup->transform())->AddComponent<Label>();
    line = engine.CreateObject("DieInfo", &popup->transform())->AddComponent<Label>();
    adsButton->SetActive(false);
    popup->SetActive(false);
    boss = engine.CreateObject("Boss")->AddComponent<EnemyUI>();

    car = engine.CreateObject("Player");
    car->SetTag("Player");
    shieldMesh = engine.CreateObject("Shield", &car->transform())->AddComponent<MeshRenderer>("sphere");
    shieldMesh->SetEnabled(false);
    // Added before EnergyHP and sharing its mesh: on a bullet this component shows the shield, and
    // EnergyHP may then hide it. In the reverse order a broken shield would still flash.
    auto* flash = car->AddComponent<TriggerObstacles>();
    flash->_MR = shieldMesh;
    hp = car->AddComponent<EnergyHP>();
    hp->_carBase = &cars;
    hp->_energyLevel = shieldBar;
    hp->_healthLevel = healthBar;
    hp->_winPOPUP = popup;
    hp->_adsButton = adsButton;
    hp->_windie_Info = title;
    hp->_dieInfo = line;
    hp->_getEnemyHealth = boss;
    // Must come after the wiring, since starting reads the car's values and writes the boss's
    // health.
    engine.RunFrame(kFrame);  // starts the components
  }
  ~CarRig() {
    Translator::_translates.clear();
    GlobalSettings::ResetToDefaults();
  }
  // Bullets until health is at or below 0.
  int BulletsUntilHealthSpent() {
    int n = 0;
    // The cap ends the loop if bullets stop taking health, so such a case fails in a check instead
    // of hanging.
    while (hp->_health > 0.0f && n < 10000) {
      hp->TakeBullet();
      ++n;
    }
    return n;
  }
};

TEST(EnergyHPTest, StartTakesTheCarsValuesAndGivesTheBossTenPercentMore) {
  CarRig rig(60.0f, 100.0f);
  EXPECT_FLOAT_EQ(rig.hp->_energyHP, 60.0f);
  EXPECT_FLOAT_EQ(rig.hp->_health, 100.0f);
  EXPECT_FLOAT_EQ(rig.boss->_enemyHealth, 110.0f);
  EXPECT_FLOAT_EQ(rig.boss->realHelth, 110.0f);
  // The share of a bar that one bullet takes: 1.5 of 60 shield is 0.025, and 1.2 of 100 health is
  // 0.012.
  EXPECT_FLOAT_EQ(rig.hp->_sdmg, 1.5f / 60.0f);
  EXPECT_FLOAT_EQ(rig.hp->_hdmg, 1.2f / 100.0f);
}

TEST(EnergyHPTest, StartUsesTheCarTheRaceActuallyPlaced) {
  CarRig rig(60.0f, 100.0f);
  CarBaseInfo second;
  second._id = 1;
  second._HP = 40.0f;
  second._shield = 20.0f;
  rig.cars._bdCar.push_back(second);
  auto* other = rig.engine.CreateObject("Other")->AddComponent<EnergyHP>();
  // The car id is set before the frame that starts the component. Bars, pop-up and boss are left
  // unset, so starting has to cope without them.
  other->_carBase = &rig.cars;
  other->_carId = 1;
  rig.engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(other->_health, 40.0f);
  EXPECT_FLOAT_EQ(other->_energyHP, 20.0f);
}

struct BulletCase {
  float shield;
  std::vector<float> shieldAfter, healthAfter, shieldBarAfter;
};

TEST(EnergyHPTest, BulletsDrainTheShieldThenHealth) {
  // Shield 3: the second bullet lands the shield on exactly 0 and also takes 1.2 health.
  // Shield 2: the second bullet breaks the shield below 0 and is absorbed; the third sets
  // the shield to 0 and takes 1.2 health.
  const BulletCase cases[] = {
      {3.0f, {1.5f, 0.0f, 0.0f, 0.0f}, {6.0f, 4.8f, 3.6f, 2.4f}, {0.5f, 0.0f, 0.0f, 0.0f}},
      {2.0f, {0.5f, -1.0f, 0.0f, 0.0f}, {6.0f, 6.0f, 4.8f, 3.6f}, {0.25f, 0.0f, 0.0f, 0.0f}},
  };
  for (const BulletCase& c : cases) {
    SCOPED_TRACE(c.shield);
    CarRig rig(c.shield, 6.0f);
    for (size_t i = 0; i < c.shieldAfter.size(); ++i) {
      rig.hp->TakeBullet();
      EXPECT_FLOAT_EQ(rig.hp->_energyHP, c.shieldAfter[i]) << "bullet " << i + 1;
      EXPECT_NEAR(rig.hp->_health, c.healthAfter[i], 1e-5f) << "bullet " << i + 1;
      // A shield of -1 out of 2 would be a fill of -0.5; the bar is expected to stop at 0.
      EXPECT_NEAR(rig.shieldBar->fillAmount(), c.shieldBarAfter[i], 1e-6f) << "bullet " << i + 1;
      EXPECT_NEAR(rig.healthBar->fillAmount(), c.healthAfter[i] / 6.0f, 1e-5f) << "bullet " << i + 1;
    }
    // A bullet counts as absorbed when it meets a shield above 0, whatever is left after it.
    // Shield 3 goes 3, 1.5, 0 and shield 2 goes 2, 0.5, -1, so both meet two such bullets,
    // although the second one also costs health in the first case.
    EXPECT_EQ(rig.hp->count, 2) << "bullets absorbed by the shield";
  }
}

TEST(EnergyHPTest, TheBulletAfterHealthIsSpentDefeatsAndPauses) {
  CarRig rig(3.0f, 6.0f);
  // Two bullets empty the shield and leave 4.8 health; four more at 1.2 bring it to about 0. The
  // helper loops on the value instead of a fixed count because float rounding could leave a trace
  // above 0 and need one bullet more.
  rig.BulletsUntilHealthSpent();
  EXPECT_LE(rig.hp->_health, 0.0f);
  EXPECT_FALSE(rig.popup->activeSelf()) << "the bullet that took health to 0 does not defeat";
  EXPECT_EQ(rig.engine.timeScale(), 1.0f);

  rig.hp->TakeBullet();
  EXPECT_TRUE(rig.hp->defeated());
  EXPECT_FLOAT_EQ(rig.hp->_health, 0.0f);
  EXPECT_TRUE(rig.popup->activeSelf());
  EXPECT_TRUE(rig.adsButton->activeSelf());
  EXPECT_EQ(rig.title->text(), "Car wrecked");
  EXPECT_EQ(rig.line->text(), "Watch an advert");
  EXPECT_EQ(rig.engine.timeScale(), 0.0f);
}

TEST(EnergyHPTest, ShieldMeshFlashesWhileTheShieldAbsorbsAndHidesWhenItIsBroken) {
  CarRig rig(3.0f, 6.0f);
  GameObject* bullet = rig.engine.CreateObject("Bullet");
  bullet->SetTag("bullet");
  ContactInfo hit{bullet->AddComponent<SphereCollider>(0.2f, true), {}};
  // Same order as the components on the car, flash first. The casts give the list one element
  // type, which it could not deduce from two different pointers.
  for (Component* c : {static_cast<Component*>(rig.car->GetComponent<TriggerObstacles>()),
                       static_cast<Component*>(rig.hp)}) {
    c->OnTriggerEnter(hit);
  }
  EXPECT_TRUE(rig.shieldMesh->enabled());
  EXPECT_FLOAT_EQ(rig.hp->_energyHP, 1.5f);
  // 30 frames are nominally 0.5 s; the extra one makes sure that the hide call is past due.
  for (int i = 0; i < 31; ++i) rig.engine.RunFrame(kFrame);  // 0.5 s: CloseShield
  EXPECT_FALSE(rig.shieldMesh->enabled());

  // Another tag is no bullet.
  GameObject* other = rig.engine.CreateObject("Rock");
  other->SetTag("Obstacle");
  rig.hp->OnTriggerEnter(ContactInfo{other->AddComponent<SphereCollider>(0.2f, true), {}});
  EXPECT_FLOAT_EQ(rig.hp->_energyHP, 1.5f);

  rig.hp->TakeBullet();  // to exactly 0
  rig.car->GetComponent<TriggerObstacles>()->OnTriggerEnter(hit);
  rig.hp->OnTriggerEnter(hit);  // empty shield: the mesh is hidden after the flash showed it
  EXPECT_FALSE(rig.shieldMesh->enabled());
}

TEST(EnergyHPTest, WinShowsThePopupWithoutAdvertAndDoesNotPause) {
  CarRig rig(3.0f, 6.0f);
  EnemyUI::WIN.Raise();
  EXPECT_TRUE(rig.popup->activeSelf());
  EXPECT_FALSE(rig.adsButton->activeSelf());
  EXPECT_EQ(rig.title->text(), "Victory!");
  EXPECT_EQ(rig.line->text(), "");
  EXPECT_EQ(rig.engine.timeScale(), 1.0f);
  // After the win a bullet in flight no longer turns the pending save into a paused defeat.
  rig.BulletsUntilHealthSpent();
  rig.hp->TakeBullet();
  EXPECT_EQ(rig.engine.timeScale(), 1.0f);
}

TEST(EnergyHPTest, SecondChanceRestoresTheCarAndResumes) {
  CarRig rig(3.0f, 6.0f);
  rig.BulletsUntilHealthSpent();
  rig.hp->TakeBullet();
  ASSERT_EQ(rig.engine.timeScale(), 0.0f);
  // Raised directly, in place of a watched advert. Both values return to the car's full 6 and 3,
  // not to what they were before the last bullet.
  ContinueADS::Continue.Raise();
  EXPECT_FLOAT_EQ(rig.hp->_health, 6.0f);
  EXPECT_FLOAT_EQ(rig.hp->_energyHP, 3.0f);
  EXPECT_FLOAT_EQ(rig.shieldBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(rig.healthBar->fillAmount(), 1.0f);
  EXPECT_FALSE(rig.popup->activeSelf());
  EXPECT_FALSE(rig.adsButton->activeSelf());
  EXPECT_EQ(rig.engine.timeScale(), 1.0f);
}

TEST(EnergyHPTest, ShieldAbilityRefillsABrokenShieldOtherAbilitiesDoNothing) {
  CarRig rig(3.0f, 6.0f);
  rig.hp->TakeBullet();
  rig.hp->TakeBullet();
  rig.hp->TakeBullet();
  ASSERT_FLOAT_EQ(rig.hp->_energyHP, 0.0f);
  // Three bullets took the shield from 3 through 1.5 to 0 and kept it there. Abilities 0 to 2 must
  // leave it empty; 3 is the one that fills it to the car's full value.
  for (int k : {0, 1, 2}) PlayerAbilities::UseAbility.Raise(k);
  EXPECT_FLOAT_EQ(rig.hp->_energyHP, 0.0f);
  EXPECT_FLOAT_EQ(rig.shieldBar->fillAmount(), 0.0f);
  PlayerAbilities::UseAbility.Raise(3);
  EXPECT_FLOAT_EQ(rig.hp->_energyHP, 3.0f);
  EXPECT_FLOAT_EQ(rig.shieldBar->fillAmount(), 1.0f);
  float health = rig.hp->_health;
  rig.hp->TakeBullet();
  EXPECT_FLOAT_EQ(rig.hp->_health, health) << "the refilled shield absorbs again";
}

TEST(EnergyHPTest, HandlersLeaveTheCallbacksWhenTheCarIsDestroyed) {
  // Compared with a baseline instead of 0, since the static callback may already hold other
  // subscribers. The inner scope destroys the rig with its engine before the last check.
  size_t wins = EnemyUI::WIN.Count();
  {
    CarRig rig(3.0f, 6.0f);
    EXPECT_EQ(EnemyUI::WIN.Count(), wins + 1);
    EXPECT_EQ(ContinueADS::Continue.CountOf<&EnergyHP::ReloadPlayer>(rig.hp), 1u);
  }
  EXPECT_EQ(EnemyUI::WIN.Count(), wins);
}

}  // namespace
}  // namespace sky
