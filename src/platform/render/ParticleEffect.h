#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vec3.h"
#include "platform/math/Color.h"

namespace sky {

// A burst of glowing particles from its node: Play() emits `burstCount` particles at once (and,
// when looping, a new burst every `duration`). Particles fly out in random directions at about
// `startSpeed`, fall with `gravity` and fade over `lifetime`. The effect is playing from Play()
// until its last particle has faded (a looping one until Stop()). Time is scaled game time.
//
// Particles are not stored: each one's state follows from the play serial and its index, so
// the renderer and tests read the same positions and nothing is allocated.
class ParticleEffect : public Component {
 public:
  static constexpr int kMaxParticles = 256;

  ParticleEffect() = default;
  // Presets by kind: "explosion", "hit", "muzzle", "sparks"; another kind keeps the defaults.
  explicit ParticleEffect(std::string kind);
  ~ParticleEffect() override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnFrame() override;

  std::string kind = "hit";
  Color color{1.0f, 0.5f, 0.1f, 1.0f};
  float duration = 1.0f;   // seconds between bursts when looping
  float lifetime = 0.6f;   // seconds a particle lives
  float startSpeed = 6.0f;
  float startSize = 0.3f;
  float gravity = 0.0f;    // metres per second squared, downward
  int burstCount = 30;     // particles per burst, at most kMaxParticles
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  // Stops emitting and clears the particles.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds since the last Play().
  float playTime() const { return time_; }
  // Changes every Play(); the renderer seeds the particles with it.
  uint32_t playSerial() const { return serial_; }
  // Bursts emitted since the last Play() (1 right after it).
  int burstsEmitted() const { return playing_ ? bursts_ : 0; }

  // Live particles now (0 when stopped).
  int particleCount() const;
  // Indices to ask GetParticle for: the burst size while playing, else 0.
  int particleSlots() const;
  struct Particle {
    Vec3 position;  // world space
    float size;
    Color color;
  };
  // Particle `i` of 0..particleSlots()-1; false for one that has faded.
  bool GetParticle(int i, Particle& out) const;

  // Advances the effect by `dt` seconds (OnFrame does this with the frame's game time).
  void Advance(float dt);

 private:
  void ApplyPreset();

  bool playing_ = false;
  float time_ = 0.0f;
  uint32_t serial_ = 0;
  int bursts_ = 0;
  Vec3 origin_;  // world position of the node when the current burst began
};

}  // namespace sky
