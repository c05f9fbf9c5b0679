#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sky {

class AudioClip;
class AudioSystem;

// The state of one sound source: its clip, volume, pitch, looping flag, the playing flag and play
// position of the clip, and the one-shot sounds it is playing on the side. Game code and tests read
// and write this state; an AudioSystem that the source is registered with plays it on a backend.
//
// Rules (the same as the engines games are written against):
// - Play() (re)starts the clip from 0; without a clip nothing plays. Changing the clip stops it.
// - A clip that does not loop stops by itself when its time reaches the clip length; time runs at
//   the pitch (pitch 2 plays a clip in half its length). A looping clip wraps its time.
// - PlayOneShot() plays a clip once beside the main clip, scaled by volumeScale and by the source's
//   volume and pitch; it does not touch the main clip. At most kMaxShots play at once; one more
//   replaces the oldest.
// - Stop() stops the main clip and every one-shot. IsPlaying() is true while either plays.
// - Volume is clamped to 0..1, pitch to [kMinPitch, kMaxPitch], volumeScale to 0..1.
// Only the main thread touches a source. No operation allocates.
class AudioSourceModel {
 public:
  static constexpr int kMaxShots = 8;
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;
  // 0 is the most important; voices are taken from the least important when the pool runs dry.
  static constexpr int kDefaultPriority = 128;
  static constexpr int kLowestPriority = 256;

  struct Shot {
    const AudioClip* clip = nullptr;
    float volumeScale = 1.0f;
    float time = 0.0f;
    std::uint32_t serial = 0;  // 0 is "no shot"; serials grow per source and are never reused
  };

  AudioSourceModel() = default;
  ~AudioSourceModel();
  AudioSourceModel(const AudioSourceModel&) = delete;
  AudioSourceModel& operator=(const AudioSourceModel&) = delete;

  void SetClip(const AudioClip* clip);
  const AudioClip* Clip() const { return clip_; }

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);

  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  void SetPriority(int priority);
  int Priority() const { return priority_; }

  // True while the main clip or any one-shot plays.
  bool IsPlaying() const { return clipPlaying_ || shotCount_ > 0; }
  // True while the main clip plays (one-shots aside).
  bool IsClipPlaying() const { return clipPlaying_; }
  // Play position of the main clip in seconds of the clip.
  float Time() const { return time_; }

  int ShotCount() const { return shotCount_; }
  const Shot& ShotAt(int index) const { return shots_[static_cast<std::size_t>(index)]; }
  bool HasShot(std::uint32_t serial) const;

  // Grows with every Play(), so a player can tell a restart from a clip that keeps playing.
  std::uint32_t PlaySerial() const { return playSerial_; }
  // Serial of the newest one-shot so far (0 before the first).
  std::uint32_t LastShotSerial() const { return nextShotSerial_ - 1; }

  // Runs the clocks of the main clip and the one-shots by dt seconds of real time.
  void Advance(float dt);

 private:
  friend class AudioSystem;  // keeps the back reference so a destroyed source leaves its system

  void AdvanceClip(float dt);
  void AdvanceShots(float dt);
  void RemoveShot(int index);

  const AudioClip* clip_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  int priority_ = kDefaultPriority;
  bool clipPlaying_ = false;
  float time_ = 0.0f;
  std::uint32_t playSerial_ = 0;
  std::array<Shot, kMaxShots> shots_{};
  int shotCount_ = 0;
  std::uint32_t nextShotSerial_ = 1;
  AudioSystem* system_ = nullptr;
};

}  // namespace sky
