/*
 * Runs PlayerAbilities frame by frame at 60 frames a second and checks when its buttons unlock,
 * how the fill images grow and what using an ability resets. AbilityScreen builds the buttons and
 * fills and wires them in before the first frame; Start then runs that frame, and Seconds advances
 * game time from there. Charging moves in whole-second steps, so the checks sit a little before
 * and after each expected moment.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "race/combat/PlayerAbilities.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Listener for the UseAbility event. `last` starts at -1, which is no ability index, so a missing
// raise can't pass for ability 0.
struct AbilityProbe {
  int last = -1;
  int raises = 0;
  void Take(int k) {
    last = k;
    ++raises;
  }
};

struct AbilityScreen {
  Engine engine;
  PlayerAbilities* abilities = nullptr;
  Button* buttons[PlayerAbilities::kCount] = {};
  Image* fills[PlayerAbilities::kCount] = {};

  AbilityScreen() {
    GameObject* group = engine.CreateObject("Abilities");
    abilities = group->AddComponent<PlayerAbilities>();
    // The order of both lists is the ability index: 0 radar, 1 attack, 2 fire, 3 shield. Swapping
    // entries in one list would pair a button with another ability's fill.
    Ref<Button>* b[] = {&abilities->_firstAb, &abilities->_secondAb, &abilities->_thirdAb, &abilities->_fourAb};
    Ref<Image>* f[] = {&abilities->_filFirst, &abilities->_filSecond, &abilities->_filThird, &abilities->_filFour};
    for (int k = 0; k < PlayerAbilities::kCount; ++k) {
      GameObject* o = engine.CreateObject("Ability", &group->transform());
      buttons[k] = o->AddComponent<Button>();
      fills[k] = engine.CreateObject("Fill", &o->transform())->AddComponent<Image>();
      *b[k] = buttons[k];
      *f[k] = fills[k];
    }
  }
  void Start() { engine.RunFrame(kFrame); }
  void Seconds(double s) {
    // Rounds because 1/60 isn't exact as a float: 1.0 / kFrame comes out just under 60, and
    // cutting it off would run 59 frames.
    long frames = std::lround(s / kFrame);
    for (long i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
};

TEST(AbilityTest, ButtonsBecomeUsableAfterTheirChargeTimes) {
  AbilityScreen screen;
  screen.Start();
  for (Button* b : screen.buttons) EXPECT_FALSE(b->interactable());
  struct Case {
    double at;
    bool usable[4];
  };
  // radar 45 s, attack 75 s, fire 90 s, shield 60 s (checked just before and after each).
  const Case cases[] = {{44.9, {false, false, false, false}}, {45.1, {true, false, false, false}},
                        {59.9, {true, false, false, false}},  {60.1, {true, false, false, true}},
                        {74.9, {true, false, false, true}},   {75.1, {true, true, false, true}},
                        {89.9, {true, true, false, true}},    {90.1, {true, true, true, true}}};
  double now = 0.0;
  for (const Case& c : cases) {
    // Case times count from Start, so only the difference is run: from 44.9 to 45.1 that is 0.2 s,
    // or 12 frames.
    screen.Seconds(c.at - now);
    now = c.at;
    for (int k = 0; k < PlayerAbilities::kCount; ++k) {
      EXPECT_EQ(screen.buttons[k]->interactable(), c.usable[k]) << "ability " << k << " at " << c.at << " s";
      // The fill image is the opposite of the button: shown while charging, hidden once the
      // ability can be used.
      EXPECT_EQ(screen.fills[k]->enabled(), !c.usable[k]) << "ability " << k << " at " << c.at << " s";
    }
  }
  for (int k = 0; k < PlayerAbilities::kCount; ++k) EXPECT_EQ(screen.abilities->_counter[k], 0);
}

// The fill runs one step ahead of the elapsed time: 1/60 at the start, 30/60 after 29 s and 60/60
// after 59 s. It is therefore full for one more second before the button unlocks at 60 s.
TEST(AbilityTest, ShieldFillGrowsBySixtiethsEverySecond) {
  AbilityScreen screen;
  screen.Start();
  Image* fill = screen.fills[PlayerAbilities::kShield];
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f / 60.0f);
  screen.Seconds(29.0);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  screen.Seconds(30.0);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  EXPECT_FALSE(screen.buttons[PlayerAbilities::kShield]->interactable());
  screen.Seconds(1.0);
  EXPECT_TRUE(screen.buttons[PlayerAbilities::kShield]->interactable());
}

TEST(AbilityTest, AFractionalChargeTimeNeedsAWholeExtraStep) {
  AbilityScreen screen;
  // Set before Start, so the first charge already uses it. With one-second steps, 2.5 s is first
  // covered by the third, so the button unlocks between 2.9 and 3.1 s.
  screen.abilities->_timers[PlayerAbilities::kRadar] = 2.5f;
  screen.Start();
  screen.Seconds(2.9);
  EXPECT_FALSE(screen.buttons[PlayerAbilities::kRadar]->interactable());
  screen.Seconds(0.2);
  EXPECT_TRUE(screen.buttons[PlayerAbilities::kRadar]->interactable());
}

TEST(AbilityTest, UsingTheShieldRaisesItAndChargesAgainForSixtySeconds) {
  AbilityProbe probe;
  PlayerAbilities::UseAbility.Subscribe<&AbilityProbe::Take>(&probe);
  AbilityScreen screen;
  screen.Start();
  screen.Seconds(60.1);
  ASSERT_TRUE(screen.buttons[PlayerAbilities::kShield]->interactable());

  // Using the shield raises the event once with its index and restarts the charge at once: button
  // locked, fill visible at 1/60 with no frame run.
  screen.abilities->EnergyShielded();
  EXPECT_EQ(probe.raises, 1);
  EXPECT_EQ(probe.last, PlayerAbilities::kShield);
  EXPECT_FALSE(screen.buttons[PlayerAbilities::kShield]->interactable());
  EXPECT_TRUE(screen.fills[PlayerAbilities::kShield]->enabled());
  EXPECT_FLOAT_EQ(screen.fills[PlayerAbilities::kShield]->fillAmount(), 1.0f / 60.0f);
  screen.Seconds(59.8);
  EXPECT_FALSE(screen.buttons[PlayerAbilities::kShield]->interactable());
  screen.Seconds(0.4);
  EXPECT_TRUE(screen.buttons[PlayerAbilities::kShield]->interactable());
  // The event is static and outlives this test, while the probe is on the stack. Left subscribed,
  // it would be called through a dangling pointer by a later raise.
  PlayerAbilities::UseAbility.Unsubscribe<&AbilityProbe::Take>(&probe);
}

TEST(AbilityTest, RadarAttackAndFireOnlyRestartTheirOwnCharge) {
  AbilityProbe probe;
  PlayerAbilities::UseAbility.Subscribe<&AbilityProbe::Take>(&probe);
  AbilityScreen screen;
  screen.Start();
  // Past 90 s all four abilities are ready, so a locked button afterwards can only come from its
  // own use.
  screen.Seconds(90.1);
  screen.abilities->GetRadar();
  screen.abilities->Attacking();
  screen.abilities->FireAttacking();
  EXPECT_EQ(probe.raises, 0);
  for (int k : {0, 1, 2}) EXPECT_FALSE(screen.buttons[k]->interactable()) << k;
  EXPECT_TRUE(screen.buttons[PlayerAbilities::kShield]->interactable());
  PlayerAbilities::UseAbility.Unsubscribe<&AbilityProbe::Take>(&probe);
}

TEST(AbilityTest, APausedGameFreezesTheCharge) {
  AbilityScreen screen;
  screen.Start();
  screen.Seconds(10.0);
  int charged = screen.abilities->_counter[PlayerAbilities::kShield];
  // Frames still run at time scale 0, but game time stands still. The 100 s would otherwise be
  // more than enough to finish the shield's 60 s charge.
  screen.engine.SetTimeScale(0.0f);
  screen.Seconds(100.0);
  EXPECT_EQ(screen.abilities->_counter[PlayerAbilities::kShield], charged);
  EXPECT_FALSE(screen.buttons[PlayerAbilities::kShield]->interactable());
}

}  // namespace
}  // namespace sky
