/*
 * Runs particle effects on an object in a one-scene engine and checks their bursts, ageing and
 * end. Make loads the scene and hands back the effect; tests then move its clock directly with
 * Advance, or through engine frames where the time scale matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleEffect.h"

namespace sky {
namespace {

class ParticleEffectTest : public ::testing::Test {
 protected:
  ParticleEffect* Make(const char* kind) {
    ParticleEffect* fx = nullptr;
    // The callback captures the local by reference, which holds because the scene is built inside
    // LoadSceneNow, before Make returns.
    engine.RegisterScene(0, [&](Engine& e) {
      GameObject* o = e.CreateObject("fx");
      o->transform().SetPosition({0, 5, 0});
      fx = o->AddComponent<ParticleEffect>(kind);
    });
    engine.LoadSceneNow(0);
    return fx;
  }
  Engine engine;
};

TEST_F(ParticleEffectTest, PlayEmitsAWholeBurstAtTheNode) {
  ParticleEffect* fx = Make("explosion");
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->burstsEmitted(), 1);
  EXPECT_EQ(fx->particleCount(), fx->burstCount);
  ParticleEffect::Particle p;
  ASSERT_TRUE(fx->GetParticle(0, p));
  EXPECT_EQ(p.position, Vec3(0, 5, 0));
}

TEST_F(ParticleEffectTest, ParticlesSpreadFadeAndTheEffectEndsAfterItsLifetime) {
  ParticleEffect* fx = Make("hit");
  fx->Play();
  fx->Advance(fx->lifetime * 0.3f);
  ParticleEffect::Particle p;
  ASSERT_TRUE(fx->GetParticle(3, p));
  EXPECT_GT(Vec3::Distance(p.position, {0, 5, 0}), 0.1f);
  EXPECT_LT(p.color.a, 1.0f);
  // The two steps add up to 1.3 lifetimes, so each particle of the single burst has expired.
  fx->Advance(fx->lifetime);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleEffectTest, StopClearsAndFrozenTimeHoldsTheBurst) {
  ParticleEffect* fx = Make("muzzle");
  fx->Play();
  engine.SetTimeScale(0.0f);
  // The frames add up to 0.48 s, yet at time scale 0 the play time must not move.
  for (int i = 0; i < 30; ++i) engine.RunFrame(0.016f);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_FLOAT_EQ(fx->playTime(), 0.0f);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleEffectTest, LoopingEffectBurstsAgainEachDuration) {
  ParticleEffect* fx = Make("sparks");
  fx->loop = true;
  fx->duration = 1.0f;
  fx->Play();
  fx->Advance(2.5f);
  EXPECT_TRUE(fx->isPlaying());
  // Bursts come at 0, 1 and 2 seconds; at 2.5 the next one is not yet due.
  EXPECT_EQ(fx->burstsEmitted(), 3);
}

}  // namespace
}  // namespace sky
