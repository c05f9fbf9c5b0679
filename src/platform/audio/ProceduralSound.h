#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky {

// The game's sound effects, synthesised (mono, 44.1 kHz, seeded, so always the same samples):
// - "engine_hum": a 2 s loop of detuned low saws through a wobbling resonant filter, a turbine
//   whine and air noise; whole cycles only, so it loops seamlessly; the car raises its pitch.
// - "gun_shot": the player's laser: a pulse sweeping down from 2.2 kHz with a noise snap.
// - "enemy_shot": a darker, slower zap.
// - "hit": a metallic clank (inharmonic partials over a noise burst and a thump).
// - "explosion": a falling sub boom, rumbling low-passed noise that closes, and crackle.
// - "click": a short UI tick.
// - "shield_up": a rising, opening supersaw chord with a sparkle on top.
// - "energy_pickup": a quick rising major arpeggio with an echo.
// - "ability": a filtered noise whoosh up into a bright chord.
class ProceduralSound {
 public:
  static constexpr int kSampleRate = 44100;

  static const std::vector<std::string>& Names();
  // An empty clip for a name that is not an effect.
  static AudioClip Make(const std::string& name);
  // The length in frames of Make(name), known without rendering (0 for a name that is not an effect).
  static std::int64_t FrameCount(const std::string& name);

  static AudioClip EngineHum();
  static AudioClip GunShot();
  static AudioClip EnemyShot();
  static AudioClip Hit();
  static AudioClip Explosion();
  static AudioClip Click();
  static AudioClip ShieldUp();
  static AudioClip EnergyPickup();
  static AudioClip Ability();
};

}  // namespace sky
