#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace sky {

// The backend of headless runs and tests: plays nothing, but keeps what a device would do, so the
// voice pool can be checked. Each voice runs its play position by time at its pitch and stops at
// the end of a clip that does not loop.
class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    bool playing = false;
    std::uint32_t buffer = 0;
    VoiceParams params;
    float position = 0.0f;  // seconds into the buffer
  };

  explicit NullAudioBackend(int voiceCount);

  const char* Name() const override { return "null"; }
  int VoiceCount() const override { return static_cast<int>(voices_.size()); }

  std::uint32_t UploadClip(const AudioClip& clip) override;
  void ReleaseClip(std::uint32_t buffer) override;

  void StartVoice(int voice, std::uint32_t buffer, const VoiceParams& params, float offsetSeconds) override;
  void UpdateVoice(int voice, const VoiceParams& params) override;
  void StopVoice(int voice) override;
  bool IsVoicePlaying(int voice) const override;

  void SetListenerGain(float gain) override { listenerGain_ = gain; }
  void Advance(float dt) override;

  const Voice& VoiceAt(int voice) const { return voices_[static_cast<std::size_t>(voice)]; }
  float ListenerGain() const { return listenerGain_; }
  int UploadCount() const { return uploads_; }
  int LiveBufferCount() const;

 private:
  void AdvanceVoice(Voice& voice, float dt) const;

  std::vector<Voice> voices_;
  std::vector<float> bufferLengths_;  // by buffer id - 1; negative once released
  float listenerGain_ = 1.0f;
  int uploads_ = 0;
};

}  // namespace sky
