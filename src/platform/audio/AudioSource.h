#pragma once

#include <string>

#include "platform/audio/AudioSourceModel.h"
#include "platform/engine/Component.h"

namespace sky {

// A sound source on an object: a clip by name, volume, pitch and looping. It plays through
// the process's AudioSystem (a real device in the window, the null backend headless).
// Deactivating its object stops it, like a source in a mature engine.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clipName, bool loop = false, bool playOnAwake = false);

  bool playOnAwake = false;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The clip by name from the clip library; an unknown name is logged and leaves no clip.
  void SetClip(const std::string& clipName);
  void Play();
  void Stop();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  // For sounds played every few frames: look the clip up once (ClipLibrary) and pass it here.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f) { model_.PlayOneShot(clip, volumeScale); }
  void SetVolume(float v) { model_.SetVolume(v); }
  float volume() const { return model_.Volume(); }
  void SetPitch(float p) { model_.SetPitch(p); }
  float pitch() const { return model_.Pitch(); }
  void SetLoop(bool on) { model_.SetLoop(on); }
  bool loop() const { return model_.Loop(); }
  bool isPlaying() const { return model_.IsPlaying(); }
  const std::string& clipName() const { return clipName_; }
  AudioSourceModel& model() { return model_; }

 private:
  std::string clipName_;
  bool initialLoop_ = false;
  AudioSourceModel model_;
};

}  // namespace sky
