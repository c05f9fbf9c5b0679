#pragma once

#include <cstdint>

namespace sky {

class AudioClip;

// What a voice plays with; gain already includes the source volume and the one-shot scale
// (the master volume is the listener gain).
struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

// The device side of the audio system: a fixed number of voices (hardware or mixer sources) and
// clip buffers. Buffer id 0 means "no buffer", so a failed upload is simply 0.
// AudioSystem is the only caller; all calls come from the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* Name() const = 0;
  virtual int VoiceCount() const = 0;

  virtual std::uint32_t UploadClip(const AudioClip& clip) = 0;
  virtual void ReleaseClip(std::uint32_t buffer) = 0;

  virtual void StartVoice(int voice, std::uint32_t buffer, const VoiceParams& params, float offsetSeconds) = 0;
  virtual void UpdateVoice(int voice, const VoiceParams& params) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual bool IsVoicePlaying(int voice) const = 0;

  virtual void SetListenerGain(float gain) = 0;
  // Runs the backend's own clock, if it has one (the null backend does; a device runs by itself).
  virtual void Advance(float dt) {}
};

}  // namespace sky
