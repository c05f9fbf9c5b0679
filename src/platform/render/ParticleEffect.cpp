/*
 * Computes burst particles on demand from a few numbers: the play serial, the burst number, the
 * elapsed time and the burst's origin. Play sets these, Advance moves time on and starts new
 * bursts or stops, and GetParticle derives one particle's state without changing anything. Presets
 * are applied once, in the constructor taking a kind, so later changes to the fields stand.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderRegistry.h"

namespace sky {

namespace {

// Deterministic hash to 0..1 (no shared random source is touched).
float Hash01(uint32_t a, uint32_t b, uint32_t c) {
  // Unsigned arithmetic wraps on overflow, so equal inputs give equal results.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // A float holds 24-bit integers exactly, so the result covers 0 to 1 with both ends included.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

}  // namespace

ParticleEffect::ParticleEffect(std::string kind_) : kind(std::move(kind_)) { ApplyPreset(); }

ParticleEffect::~ParticleEffect() { RenderRegistry::Remove(RenderRegistry::particleEffects(), this); }

void ParticleEffect::ApplyPreset() {
  if (kind == "explosion") {
    color = {1.0f, 0.45f, 0.1f, 1.0f};
    lifetime = 1.2f;
    startSpeed = 12.0f;
    startSize = 0.8f;
    burstCount = 120;
    gravity = 2.0f;
  } else if (kind == "hit") {
    color = {0.3f, 0.9f, 1.0f, 1.0f};
    lifetime = 0.35f;
    startSpeed = 7.0f;
    startSize = 0.25f;
    burstCount = 24;
  } else if (kind == "muzzle") {
    color = {1.0f, 0.9f, 0.4f, 1.0f};
    lifetime = 0.12f;
    startSpeed = 4.0f;
    startSize = 0.35f;
    burstCount = 10;
  } else if (kind == "sparks") {
    color = {1.0f, 0.3f, 0.9f, 1.0f};
    lifetime = 0.8f;
    startSpeed = 5.0f;
    startSize = 0.15f;
    burstCount = 40;
    gravity = 9.81f;
  }
  // Only the newest burst is shown, so a loop period shorter than the lifetime would cut particles
  // off. For "explosion" this raises duration from 1.0 to 1.2.
  duration = std::max(duration, lifetime);
}

void ParticleEffect::OnEnabled() { RenderRegistry::Add(RenderRegistry::particleEffects(), this); }
void ParticleEffect::OnDisabled() { RenderRegistry::Remove(RenderRegistry::particleEffects(), this); }
void ParticleEffect::OnDestroyed() { RenderRegistry::Remove(RenderRegistry::particleEffects(), this); }

void ParticleEffect::OnStarted() {
  if (playOnAwake) Play();
}

void ParticleEffect::OnFrame() { Advance(time().deltaTime); }

void ParticleEffect::Play() {
  playing_ = true;
  time_ = 0.0f;
  bursts_ = 1;
  // A new serial gives each play a different pattern. Stop leaves it alone, so the next Play does
  // not repeat the last one.
  ++serial_;
  // The origin is a snapshot, so flying particles do not follow a moving node.
  origin_ = transform().position();
}

void ParticleEffect::Stop() {
  playing_ = false;
  time_ = 0.0f;
  bursts_ = 0;
}

void ParticleEffect::Advance(float dt) {
  if (!playing_ || dt <= 0.0f) return;
  time_ += dt;
  float period = std::max(duration, 0.01f);
  if (loop) {
    // With period 1 and time 2.3, three bursts are due. A long frame can jump over a burst, and
    // then only the latest is shown.
    int due = static_cast<int>(std::floor(time_ / period)) + 1;
    if (due > bursts_) {
      bursts_ = due;
      origin_ = transform().position();
    }
  } else if (time_ >= lifetime) {
    Stop();
  }
}

int ParticleEffect::particleCount() const {
  int live = 0;
  Particle p;
  for (int i = 0; i < particleSlots(); ++i) live += GetParticle(i, p) ? 1 : 0;
  return live;
}

int ParticleEffect::particleSlots() const { return playing_ ? std::clamp(burstCount, 0, kMaxParticles) : 0; }

bool ParticleEffect::GetParticle(int i, Particle& out) const {
  int n = std::clamp(burstCount, 0, kMaxParticles);
  if (!playing_ || i < 0 || i >= n) return false;
  float period = std::max(duration, 0.01f);
  // Age counts from the current burst: at time 2.3 with three bursts of period 1 it is 0.3.
  float age = loop ? time_ - static_cast<float>(bursts_ - 1) * period : time_;
  // Particles of one burst live a little more or less than `lifetime`.
  uint32_t idx = static_cast<uint32_t>(i);
  uint32_t seed = serial_ * 131u + static_cast<uint32_t>(bursts_);
  // The last hash argument separates the random values: 0 and 1 for direction, 2 for speed, 3 for
  // life. Life is 60% to 100% of lifetime.
  float life = lifetime * (0.6f + 0.4f * Hash01(seed, idx, 3));
  // This also returns before the division by life below when lifetime is 0.
  if (age >= life) return false;
  // A uniform height z with a uniform angle spreads directions evenly over the sphere. The radius
  // keeps dir at length 1: z = 0.6 gives r = 0.8.
  float z = Hash01(seed, idx, 0) * 2.0f - 1.0f;
  float a = Hash01(seed, idx, 1) * 6.2831853f;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  Vec3 dir{r * std::cos(a), r * std::sin(a), z};
  float speed = startSpeed * (0.4f + 0.6f * Hash01(seed, idx, 2));
  // Drag slows particles down: distance = v * (1 - e^-kt) / k.
  constexpr float kDrag = 2.5f;
  // Drag limits the distance to speed / 2.5, so a speed of 7 carries a particle less than 2.8 from
  // the origin before gravity is added.
  float travelled = speed * (1.0f - std::exp(-kDrag * age)) / kDrag;
  out.position = origin_ + dir * travelled + Vec3{0, -0.5f * gravity * age * age, 0};
  float fade = 1.0f - age / life;
  // Halfway through its life a particle has half its alpha but still 75% of its starting size.
  out.size = startSize * (0.5f + 0.5f * fade);
  out.color = {color.r, color.g, color.b, color.a * fade};
  return true;
}

}  // namespace sky
