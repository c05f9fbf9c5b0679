/*
 * Ties a scene object to an AudioSourceModel: creation registers the model with the shared system
 * and applies the constructor's loop flag and clip, while disabling stops it. Playback calls only
 * change the model; the system gives it voices during its update.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"

namespace sky {

AudioSource::AudioSource(std::string clipName, bool loop, bool playOnAwake_)
    : playOnAwake(playOnAwake_), clipName_(std::move(clipName)), initialLoop_(loop) {}

void AudioSource::OnCreated() {
  AudioSystem::Shared().Register(&model_);
  model_.SetLoop(initialLoop_);
  if (!clipName_.empty()) SetClip(clipName_);
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() { model_.Stop(); }

void AudioSource::SetClip(const std::string& clipName) {
  clipName_ = clipName;
  model_.SetClip(ClipLibrary::Shared().Get(clipName));
}

void AudioSource::Play() { model_.Play(); }

void AudioSource::Stop() { model_.Stop(); }

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  // A name that gives no clip plays nothing.
  if (const AudioClip* clip = ClipLibrary::Shared().Get(clipName)) model_.PlayOneShot(clip, volumeScale);
}

}  // namespace sky
