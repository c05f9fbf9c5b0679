/*
 * Calls the trigger handlers of the car's shield and of the energy ball directly with made-up
 * contacts, so no physics step is needed to produce a touch. What counts is the tag of the
 * touching object: a bullet lights the shield and reports damage, and the player picks up a ball.
 * Small probes on the static callbacks count the reports and must be unsubscribed before the test
 * ends.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "race/combat/EnergyBall.h"
#include "race/combat/TriggerObstacles.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DamageProbe {
  float last = 0.0f;
  int raises = 0;
  void Take(float d) {
    last = d;
    ++raises;
  }
};

// The contact refers to a collider owned by the engine, so it holds only as long as that engine.
// The tag doubles as the object's name.
ContactInfo TouchBy(Engine& e, const char* tag) {
  GameObject* o = e.CreateObject(tag);
  o->SetTag(tag);
  return ContactInfo{o->AddComponent<SphereCollider>(0.5f, true), {}};
}

TEST(TriggerObstaclesTest, EnemyBulletFlashesTheShieldForThreeTenthsAndReportsDamage) {
  Engine engine;
  DamageProbe probe;
  TriggerObstacles::_GetDamage.Subscribe<&DamageProbe::Take>(&probe);
  GameObject* car = engine.CreateObject("Player");
  auto* mesh = engine.CreateObject("Shield", &car->transform())->AddComponent<MeshRenderer>("sphere");
  // Starts hidden, so that a visible shield can only come from the hit.
  mesh->SetEnabled(false);
  auto* flash = car->AddComponent<TriggerObstacles>();
  flash->_MR = mesh;
  engine.RunFrame(kFrame);

  flash->OnTriggerEnter(TouchBy(engine, "Enemy"));
  EXPECT_FALSE(mesh->enabled());
  EXPECT_EQ(probe.raises, 0);

  flash->OnTriggerEnter(TouchBy(engine, "bullet"));
  EXPECT_TRUE(mesh->enabled());
  EXPECT_EQ(probe.raises, 1);
  EXPECT_FLOAT_EQ(probe.last, 2.5f);
  // 17 frames are 0.283 s and the shield is still lit; two more make 0.317 s, past the 0.3 s.
  for (int i = 0; i < 17; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(mesh->enabled());
  for (int i = 0; i < 2; ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(mesh->enabled());
  TriggerObstacles::_GetDamage.Unsubscribe<&DamageProbe::Take>(&probe);
}

struct EnergyProbe {
  int raises = 0;
  void Take() { ++raises; }
};

TEST(EnergyBallTest, PlayerEnteringHidesTheBallAndGivesEnergyLeavingShowsIt) {
  Engine engine;
  EnergyProbe probe;
  EnergyBall::_getEnergy.Subscribe<&EnergyProbe::Take>(&probe);
  GameObject* ball = engine.CreateObject("EnergyBall");
  auto* mesh = engine.CreateObject("Glow", &ball->transform())->AddComponent<MeshRenderer>("sphere");
  auto* component = ball->AddComponent<EnergyBall>();
  component->_MR = mesh;

  ContactInfo player = TouchBy(engine, "Player");
  ContactInfo bullet = TouchBy(engine, "bullet");
  component->OnTriggerEnter(bullet);
  EXPECT_TRUE(mesh->enabled());
  EXPECT_EQ(probe.raises, 0);
  // The second pass shows that a ball is not used up: after the player leaves, it can be taken
  // again.
  for (int pass = 1; pass <= 2; ++pass) {
    component->OnTriggerEnter(player);
    EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(probe.raises, pass);
    component->OnTriggerExit(player);
    EXPECT_TRUE(mesh->enabled());
  }
  EnergyBall::_getEnergy.Unsubscribe<&EnergyProbe::Take>(&probe);
}

}  // namespace
}  // namespace sky
