/*
 * Plays the state of registered sources on a limited set of backend voices. Each update frees
 * voices whose sounds ended, starts or refreshes the rest, and only then advances the clocks. A
 * voice records its owner and either a shot serial or, with shot serial 0, the main clip's play
 * serial; comparing these with the source shows what is new, still running or gone. When no voice
 * is free, priority and age decide which one is taken.
 */
#include "platform/audio/AudioSystem.h"

#include <cstddef>
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/log/Log.h"

namespace sky {

namespace {

VoiceParams ClipParams(const AudioSourceModel& source) {
  return VoiceParams{source.Volume(), source.Pitch(), source.Loop()};
}

VoiceParams ShotParams(const AudioSourceModel& source, const AudioSourceModel::Shot& shot) {
  // Source volume 0.5 with shot scale 0.5 gives gain 0.25. Shots never loop, whatever the source's
  // flag says.
  return VoiceParams{source.Volume() * shot.volumeScale, source.Pitch(), false};
}

}  // namespace

AudioSystem::AudioSystem(int voiceCount)
    : requestedVoices_(std::max(1, voiceCount)),
      backend_(std::make_unique<NullAudioBackend>(requestedVoices_)) {
  sources_.reserve(kMaxSources);
  buffers_.reserve(64);
  ResetVoices();
}

AudioSystem::~AudioSystem() {
  // A source that outlives the system would otherwise call Unregister on a destroyed object from
  // its own destructor.
  for (Registration& reg : sources_) reg.source->system_ = nullptr;
}

AudioSystem& AudioSystem::Shared() {
  static AudioSystem system;
  return system;
}

bool AudioSystem::Start(AudioBackendKind kind) {
  std::unique_ptr<AudioBackend> next;
  if (kind == AudioBackendKind::OpenAL) next = OpenALAudioBackend::Open(requestedVoices_);
  const bool gotRequested = kind == AudioBackendKind::Null || next != nullptr;
  // Buffer ids belong to the backend that made them. Forgetting them makes clips upload again on
  // the new one and gives failed uploads another try.
  buffers_.clear();
  backend_.reset();  // one device at a time: the old backend goes before a new null one is made
  if (next != nullptr) {
    backend_ = std::move(next);
    kind_ = kind;
  } else {
    backend_ = std::make_unique<NullAudioBackend>(requestedVoices_);
    kind_ = AudioBackendKind::Null;
  }
  backend_->SetListenerGain(masterVolume_);
  ResetVoices();
  for (Registration& reg : sources_) {
    // Shots already made count as seen, so they don't start late on the new backend. Setting
    // clipTried to 0 lets a clip that is still playing claim a voice as a new Play() would, since
    // its serial is at least 1.
    reg.shotsSeen = reg.source->LastShotSerial();
    reg.clipTried = 0;
  }
  return gotRequested;
}

void AudioSystem::ResetVoices() {
  voices_.assign(static_cast<size_t>(backend_->VoiceCount()), Voice{});
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  backend_->SetListenerGain(masterVolume_);
}

void AudioSystem::Register(AudioSourceModel* source) {
  assert(source != nullptr);
  if (source->system_ == this) return;
  if (source->system_ != nullptr) source->system_->Unregister(source);
  assert(sources_.size() < static_cast<size_t>(kMaxSources) && "more sources than the audio system holds");
  sources_.push_back(Registration{source, source->LastShotSerial()});
  source->system_ = this;
}

void AudioSystem::Unregister(AudioSourceModel* source) {
  // Voices go first, so none is left pointing at a source that may be in the middle of its
  // destruction.
  for (int v = 0; v < VoiceCount(); ++v) {
    if (voices_[static_cast<size_t>(v)].owner == source) FreeVoice(v);
  }
  auto it = std::find_if(sources_.begin(), sources_.end(),
                         [source](const Registration& reg) { return reg.source == source; });
  if (it != sources_.end()) sources_.erase(it);
  if (source->system_ == this) source->system_ = nullptr;
}

bool AudioSystem::IsRegistered(const AudioSourceModel* source) const {
  return std::any_of(sources_.begin(), sources_.end(),
                     [source](const Registration& reg) { return reg.source == source; });
}

// Voices of sounds that ended are freed before any new sound asks for one.
void AudioSystem::Update(float dt) {
  for (Registration& reg : sources_) ReleaseStopped(*reg.source);
  for (Registration& reg : sources_) SyncSource(reg);
  // Clocks move after the sync, so a sound started since the last update reaches the backend at
  // its starting offset, not already dt into the clip.
  for (Registration& reg : sources_) reg.source->Advance(dt);
  backend_->Advance(dt);
  ReclaimFinishedShots();
}

int AudioSystem::BusyVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.owner != nullptr; }));
}

void AudioSystem::ReleaseStopped(const AudioSourceModel& source) {
  const int voice = FindVoice(&source, 0);
  if (voice >= 0 && !source.IsClipPlaying()) FreeVoice(voice);
  StopStaleShotVoices(source);
}

void AudioSystem::SyncSource(Registration& reg) {
  SyncClip(reg);
  SyncShots(reg);
}

// The main clip keeps its voice from Play() until the source stops, so a device that ends the clip
// a moment before the source's clock does never sees it restarted.
// A new Play() may take the voice of an equally important sound; a clip that lost its voice (or
// never got one) takes one back only when a free or less important one is there, so two sounds of
// the same priority never take turns stealing from each other.
void AudioSystem::SyncClip(Registration& reg) {
  const AudioSourceModel& source = *reg.source;
  const int voice = FindVoice(&source, 0);
  if (!source.IsClipPlaying()) {
    if (voice >= 0) FreeVoice(voice);
    return;
  }
  // The same play serial means the voice already carries this Play(), so only gain, pitch and
  // looping are refreshed. A different serial means a restart, which reuses the voice below.
  if (voice >= 0 && voices_[static_cast<size_t>(voice)].playSerial == source.PlaySerial()) {
    backend_->UpdateVoice(voice, ClipParams(source));
    return;
  }
  // With clipTried at 4 and a play serial of 5, this update may take an equally important voice.
  // On the next one both are 5, so the clip gets only a free or less important voice.
  const bool newPlay = reg.clipTried != source.PlaySerial();
  reg.clipTried = source.PlaySerial();
  const int target = voice >= 0 ? voice : AcquireVoice(source.Priority(), newPlay);
  if (target < 0) return;
  // Starting at the source's own time lets a clip that had lost its voice rejoin where its clock
  // stands.
  if (!StartVoice(target, *source.Clip(), ClipParams(source), source.Time())) return;
  Voice& v = voices_[static_cast<size_t>(target)];
  v = Voice{&source, 0, source.PlaySerial(), source.Priority(), ++startCounter_};
}

void AudioSystem::StopStaleShotVoices(const AudioSourceModel& source) {
  for (int v = 0; v < VoiceCount(); ++v) {
    const Voice& voice = voices_[static_cast<size_t>(v)];
    if (voice.owner != &source || voice.shotSerial == 0) continue;
    // A shot leaves its source when it ends, is pushed out by a newer one or is cleared by Stop(),
    // and its voice is freed here.
    if (!source.HasShot(voice.shotSerial)) {
      FreeVoice(v);
    } else {
      backend_->UpdateVoice(v, VoiceParams{source.Volume(), source.Pitch(), false});
    }
  }
}

void AudioSystem::SyncShots(Registration& reg) {
  const AudioSourceModel& source = *reg.source;
  for (int i = 0; i < source.ShotCount(); ++i) {
    const AudioSourceModel::Shot& shot = source.ShotAt(i);
    // Serials only grow, so one number separates old from new: with shotsSeen at 3 and shots 2 to
    // 5 held, only 4 and 5 start.
    if (shot.serial <= reg.shotsSeen) continue;
    StartShot(source, shot);
  }
  // Shots that got no voice are marked as seen too, so each has a single chance to be heard and
  // never starts late.
  reg.shotsSeen = source.LastShotSerial();
}

void AudioSystem::StartShot(const AudioSourceModel& source, const AudioSourceModel::Shot& shot) {
  const int voice = AcquireVoice(source.Priority(), true);
  if (voice < 0) return;
  if (!StartVoice(voice, *shot.clip, ShotParams(source, shot), shot.time)) return;
  voices_[static_cast<size_t>(voice)] = Voice{&source, shot.serial, 0, source.Priority(), ++startCounter_};
}

void AudioSystem::ReclaimFinishedShots() {
  for (int v = 0; v < VoiceCount(); ++v) {
    const Voice& voice = voices_[static_cast<size_t>(v)];
    // Only shot voices are reclaimed on the device's word; a main clip's voice waits for its
    // source's clock. The source may still list the shot, but shotsSeen keeps it from starting
    // again.
    if (voice.owner != nullptr && voice.shotSerial != 0 && !backend_->IsVoicePlaying(v)) FreeVoice(v);
  }
}

int AudioSystem::FindVoice(const AudioSourceModel* owner, std::uint32_t shotSerial) const {
  for (int v = 0; v < VoiceCount(); ++v) {
    const Voice& voice = voices_[static_cast<size_t>(v)];
    if (voice.owner == owner && voice.shotSerial == shotSerial) return v;
  }
  return -1;
}

// Returns a free voice if there is one, otherwise takes the least important, where a larger number
// means less important and the oldest start loses a tie. With priorities 128, 200 and 200 started
// in the order 3, 7 and 5, the last is the victim. A request at 128 takes it, one at 200 takes it
// only with takeEqual, and one at 250 gets -1.
int AudioSystem::AcquireVoice(int priority, bool takeEqual) {
  int victim = -1;
  for (int v = 0; v < VoiceCount(); ++v) {
    const Voice& voice = voices_[static_cast<size_t>(v)];
    if (voice.owner == nullptr) return v;
    if (victim < 0) {
      victim = v;
      continue;
    }
    const Voice& worst = voices_[static_cast<size_t>(victim)];
    if (voice.priority > worst.priority ||
        (voice.priority == worst.priority && voice.startOrder < worst.startOrder)) {
      victim = v;
    }
  }
  if (victim < 0) return -1;
  const int victimPriority = voices_[static_cast<size_t>(victim)].priority;
  if (victimPriority < priority || (victimPriority == priority && !takeEqual)) return -1;
  FreeVoice(victim);
  return victim;
}

bool AudioSystem::StartVoice(int voice, const AudioClip& clip, const VoiceParams& params, float offset) {
  const std::uint32_t buffer = BufferFor(clip);
  // Fails before touching the voice; the caller fills in the voice's record only after a true
  // result.
  if (buffer == 0) return false;
  backend_->StartVoice(voice, buffer, params, offset);
  return true;
}

void AudioSystem::FreeVoice(int voice) {
  backend_->StopVoice(voice);
  // A default Voice has no owner, which is what marks it as free.
  voices_[static_cast<size_t>(voice)] = Voice{};
}

std::uint32_t AudioSystem::BufferFor(const AudioClip& clip) {
  // Buffers are keyed by the clip's address, so a clip must stay alive and in place while its
  // entry exists.
  auto it = buffers_.find(&clip);
  if (it != buffers_.end()) return it->second;
  const std::uint32_t buffer = backend_->UploadClip(clip);
  buffers_.emplace(&clip, buffer);  // a failed upload (0) is remembered too, and not retried
  // The device has its own copy now: a lazy clip need not keep its samples in memory as well.
  if (buffer != 0) clip.DropSamples();
  return buffer;
}

}  // namespace sky
