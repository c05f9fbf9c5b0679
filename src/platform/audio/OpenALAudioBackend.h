#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace sky {

// Plays through OpenAL Soft: one context on the default device, a fixed pool of sources made at
// open time, one buffer per uploaded clip (16-bit PCM). Sources are listener-relative at the
// origin, so every sound plays straight, without distance or panning.
class OpenALAudioBackend final : public AudioBackend {
 public:
  // Opens the default device and makes up to voiceCount sources; nullptr (with a log line) when no
  // device or context can be had or not a single source can be made.
  static std::unique_ptr<OpenALAudioBackend> Open(int voiceCount);
  ~OpenALAudioBackend() override;
  OpenALAudioBackend(const OpenALAudioBackend&) = delete;
  OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

  const char* Name() const override { return "openal"; }
  int VoiceCount() const override { return static_cast<int>(sources_.size()); }

  std::uint32_t UploadClip(const AudioClip& clip) override;
  void ReleaseClip(std::uint32_t buffer) override;

  void StartVoice(int voice, std::uint32_t buffer, const VoiceParams& params, float offsetSeconds) override;
  void UpdateVoice(int voice, const VoiceParams& params) override;
  void StopVoice(int voice) override;
  bool IsVoicePlaying(int voice) const override;

  void SetListenerGain(float gain) override;

 private:
  struct Device;  // the ALC device and context, kept out of this header
  OpenALAudioBackend(std::unique_ptr<Device> device, std::vector<std::uint32_t> sources);
  void ApplyParams(int voice, const VoiceParams& params);

  std::unique_ptr<Device> device_;
  std::vector<std::uint32_t> sources_;
  std::vector<VoiceParams> applied_;  // last values given to each source, to skip repeated calls
  std::vector<std::uint32_t> buffers_;
};

}  // namespace sky
