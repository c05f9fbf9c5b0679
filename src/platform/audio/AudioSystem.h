#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSourceModel.h"

namespace sky {

class AudioClip;

enum class AudioBackendKind {
  Null,    // no device: headless runs and tests
  OpenAL,  // the default output device through OpenAL Soft
};

// The process-wide audio device facade. Sources register with it; once a frame Update() makes the
// backend's voices follow the registered sources (start, restart, stop, gain, pitch, looping) and
// runs the sources' clocks. Volume changes therefore reach the device in the frame they are made.
//
// Voices are a fixed pool (kDefaultVoices, or fewer if the device gives fewer). A source's main
// clip and each of its one-shots take one voice. When none is free, the voice of the least
// important sound (highest priority number, then the oldest) is taken, if it is not more important
// than the new sound; otherwise the new sound stays silent while its source keeps its state.
// Clips are uploaded to the backend the first time they play and then kept; a lazy clip then lets
// go of its own samples (the device holds them).
// Main thread only; Update() does not allocate.
class AudioSystem {
 public:
  static constexpr int kDefaultVoices = 32;
  static constexpr int kMaxSources = 512;

  struct Voice {
    const AudioSourceModel* owner = nullptr;  // nullptr: free
    std::uint32_t shotSerial = 0;             // 0: the owner's main clip
    std::uint32_t playSerial = 0;             // the owner's PlaySerial() the voice was started for
    int priority = 0;
    std::uint64_t startOrder = 0;
  };

  explicit AudioSystem(int voiceCount = kDefaultVoices);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The one instance the application uses; it starts on the null backend.
  static AudioSystem& Shared();

  // Switches to a backend; the voices and uploads of the old one are dropped and sources that play
  // are picked up again at the next Update(). Asking for OpenAL without a usable device logs a line
  // and keeps the null backend; returns whether the requested backend runs.
  bool Start(AudioBackendKind kind);
  AudioBackendKind Kind() const { return kind_; }
  const char* BackendName() const { return backend_->Name(); }
  AudioBackend& Backend() { return *backend_; }

  // Master volume (listener gain), clamped to 0..1.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }

  void Register(AudioSourceModel* source);
  void Unregister(AudioSourceModel* source);
  bool IsRegistered(const AudioSourceModel* source) const;
  int SourceCount() const { return static_cast<int>(sources_.size()); }

  // Once a frame with the real (unscaled) frame time.
  void Update(float dt);

  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  const Voice& VoiceAt(int index) const { return voices_[static_cast<size_t>(index)]; }
  int BusyVoiceCount() const;
  int UploadedClipCount() const { return static_cast<int>(buffers_.size()); }
  // The device already holds this clip (so its samples need not be made to play it).
  bool HasUploaded(const AudioClip& clip) const { return buffers_.count(&clip) != 0; }

 private:
  struct Registration {
    AudioSourceModel* source = nullptr;
    std::uint32_t shotsSeen = 0;  // newest one-shot serial already given a voice (or dropped)
    std::uint32_t clipTried = 0;  // the PlaySerial() whose start already had its chance to steal
  };

  void ResetVoices();
  void ReleaseStopped(const AudioSourceModel& source);
  void SyncSource(Registration& reg);
  void SyncClip(Registration& reg);
  void SyncShots(Registration& reg);
  void StopStaleShotVoices(const AudioSourceModel& source);
  void StartShot(const AudioSourceModel& source, const AudioSourceModel::Shot& shot);
  void ReclaimFinishedShots();
  int FindVoice(const AudioSourceModel* owner, std::uint32_t shotSerial) const;
  int AcquireVoice(int priority, bool takeEqual);
  bool StartVoice(int voice, const AudioClip& clip, const VoiceParams& params, float offset);
  void FreeVoice(int voice);
  std::uint32_t BufferFor(const AudioClip& clip);

  int requestedVoices_;
  AudioBackendKind kind_ = AudioBackendKind::Null;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1.0f;
  std::vector<Registration> sources_;
  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip*, std::uint32_t> buffers_;
  std::uint64_t startCounter_ = 0;
};

}  // namespace sky
