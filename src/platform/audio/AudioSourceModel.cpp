/*
 * Keeps one source's playback state without touching a device. Play, Stop and PlayOneShot edit
 * that state and Advance moves its clocks, while the growing serials let the audio system spot
 * restarts and new shots by comparing numbers.
 */
#include "platform/audio/AudioSourceModel.h"

#include <cstddef>
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace sky {

AudioSourceModel::~AudioSourceModel() {
  if (system_ != nullptr) system_->Unregister(this);
}

void AudioSourceModel::SetClip(const AudioClip* clip) {
  // Setting the same clip again neither stops nor rewinds it.
  if (clip == clip_) return;
  clip_ = clip;
  clipPlaying_ = false;
  time_ = 0.0f;
}

void AudioSourceModel::Play() {
  time_ = 0.0f;
  ++playSerial_;
  clipPlaying_ = clip_ != nullptr;
}

void AudioSourceModel::Stop() {
  clipPlaying_ = false;
  time_ = 0.0f;
  shotCount_ = 0;
}

void AudioSourceModel::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (clip == nullptr) return;
  if (shotCount_ == kMaxShots) RemoveShot(0);  // shots are kept oldest first
  Shot& shot = shots_[static_cast<size_t>(shotCount_++)];
  shot.clip = clip;
  shot.volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
  shot.time = 0.0f;
  shot.serial = nextShotSerial_++;
}

void AudioSourceModel::SetVolume(float volume) {
  // std::clamp would let NaN through, because every comparison with NaN is false.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSourceModel::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSourceModel::SetPriority(int priority) {
  priority_ = std::clamp(priority, 0, kLowestPriority);
}

bool AudioSourceModel::HasShot(std::uint32_t serial) const {
  for (int i = 0; i < shotCount_; ++i) {
    if (shots_[static_cast<size_t>(i)].serial == serial) return true;
  }
  return false;
}

void AudioSourceModel::Advance(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  AdvanceClip(dt);
  AdvanceShots(dt);
}

void AudioSourceModel::AdvanceClip(float dt) {
  if (!clipPlaying_) return;
  const float length = clip_->Length();
  time_ += dt * pitch_;
  if (time_ < length) return;
  if (loop_ && length > 0.0f) {
    // Keeps the overshoot, so 2.3 s in a 2 s loop goes on at 0.3 s. A zero-length loop takes the
    // other branch, as fmod by zero gives NaN.
    time_ = std::fmod(time_, length);
  } else {
    clipPlaying_ = false;
    time_ = 0.0f;
  }
}

void AudioSourceModel::AdvanceShots(float dt) {
  for (int i = 0; i < shotCount_;) {
    Shot& shot = shots_[static_cast<size_t>(i)];
    shot.time += dt * pitch_;
    if (shot.time >= shot.clip->Length()) {
      // The next shot moves into this slot, so the index stays put.
      RemoveShot(i);
    } else {
      ++i;
    }
  }
}

void AudioSourceModel::RemoveShot(int index) {
  for (int i = index; i + 1 < shotCount_; ++i) {
    shots_[static_cast<size_t>(i)] = shots_[static_cast<size_t>(i + 1)];
  }
  --shotCount_;
}

}  // namespace sky
