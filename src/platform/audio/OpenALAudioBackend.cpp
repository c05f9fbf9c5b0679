/*
 * Turns voice numbers into OpenAL sources and clips into OpenAL buffers. Open must make the
 * context current before any source or buffer call, and the finished object then owns device,
 * sources and buffers. A voice number indexes both sources_ and applied_, so the two stay the same
 * size. Buffers can only be deleted once no source holds them, which shapes both ReleaseClip and
 * the destructor.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include <cstddef>
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace sky {

struct OpenALAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;

  // The context is made non-current before it is destroyed, and the device closes last because the
  // context lives on it. The null checks let this also clean up after an Open that failed halfway.
  ~Device() {
    alcMakeContextCurrent(nullptr);
    if (context != nullptr) alcDestroyContext(context);
    if (device != nullptr) alcCloseDevice(device);
  }
};

namespace {

std::vector<std::uint32_t> MakeSources(int voiceCount) {
  std::vector<std::uint32_t> sources;
  sources.reserve(static_cast<size_t>(voiceCount));
  // Clears any older error, so the check in the loop sees only failures of alGenSources.
  alGetError();
  for (int i = 0; i < voiceCount; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // Running out of sources is not an error here: the pool keeps those already made, and
    // VoiceCount() reports the smaller number.
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    sources.push_back(source);
  }
  return sources;
}

std::vector<std::int16_t> ToPcm16(const AudioClip& clip) {
  std::vector<std::int16_t> pcm(clip.Samples().size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    // Without the clamp, a sample beyond full scale would not fit in 16 bits. Scaling by 32767 is
    // symmetric: -1.0 gives -32767, and 0.25 gives 8191.75, rounded to 8192.
    const float s = std::clamp(clip.Samples()[i], -1.0f, 1.0f);
    pcm[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
  }
  return pcm;
}

}  // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(int voiceCount) {
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(nullptr);
  if (device->device == nullptr) {
    Log::Line("audio: no OpenAL output device could be opened; sound is off (null backend)");
    return nullptr;
  }
  device->context = alcCreateContext(device->device, nullptr);
  if (device->context == nullptr || alcMakeContextCurrent(device->context) != ALC_TRUE) {
    Log::Warning("audio: the OpenAL context could not be made; sound is off (null backend)");
    return nullptr;
  }
  std::vector<std::uint32_t> sources = MakeSources(voiceCount);
  if (sources.empty()) {
    Log::Line("audio: OpenAL gave no sources; sound is off (null backend)");
    return nullptr;
  }
  const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
  Log::Format("audio: OpenAL device \"%s\", %d voices", name != nullptr ? name : "?",
              static_cast<int>(sources.size()));
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device), std::move(sources)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device, std::vector<std::uint32_t> sources)
    : device_(std::move(device)), sources_(std::move(sources)), applied_(sources_.size()) {
  buffers_.reserve(64);
}

// Runs before device_ is destroyed, so the context still exists for these calls. Sources let go of
// their buffers first, as OpenAL refuses to delete a buffer that is attached.
OpenALAudioBackend::~OpenALAudioBackend() {
  for (ALuint source : sources_) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
  }
  if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (ALuint buffer : buffers_) {
    if (buffer != 0) alDeleteBuffers(1, &buffer);
  }
}

std::uint32_t OpenALAudioBackend::UploadClip(const AudioClip& clip) {
  if (clip.IsEmpty()) return 0;
  const std::vector<std::int16_t> pcm = ToPcm16(clip);
  // Resets the error state so that an earlier failure is not blamed on this clip.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes: 1000 samples make 2000. OpenAL copies the data, so pcm may go out of
  // scope afterwards.
  alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip.SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Format("audio: clip \"%s\" could not be uploaded", clip.Name().c_str());
    return 0;
  }
  buffers_.push_back(buffer);
  return buffer;
}

void OpenALAudioBackend::ReleaseClip(std::uint32_t buffer) {
  auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
  if (buffer == 0 || it == buffers_.end()) return;
  // Several voices may hold the same buffer, so the whole pool is searched; a source left attached
  // would make the delete below fail.
  for (ALuint source : sources_) {
    ALint attached = 0;
    alGetSourcei(source, AL_BUFFER, &attached);
    if (static_cast<ALuint>(attached) == buffer) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
    }
  }
  ALuint id = buffer;
  alDeleteBuffers(1, &id);
  buffers_.erase(it);
}

void OpenALAudioBackend::StartVoice(int voice, std::uint32_t buffer, const VoiceParams& params, float offsetSeconds) {
  const ALuint source = sources_[static_cast<size_t>(voice)];
  // OpenAL rejects a buffer change on a playing source, so the stop comes first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, params.gain);
  alSourcef(source, AL_PITCH, params.pitch);
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  // All three values were just sent without comparing, so the record matches the source whatever
  // the voice played before.
  applied_[static_cast<size_t>(voice)] = params;
  // Set after the buffer is attached, since the offset refers to it, and before play, so the sound
  // begins there.
  if (offsetSeconds > 0.0f) alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
  alSourcePlay(source);
}

void OpenALAudioBackend::UpdateVoice(int voice, const VoiceParams& params) {
  ApplyParams(voice, params);
}

void OpenALAudioBackend::ApplyParams(int voice, const VoiceParams& params) {
  const ALuint source = sources_[static_cast<size_t>(voice)];
  VoiceParams& applied = applied_[static_cast<size_t>(voice)];
  // Exact comparison is enough: it skips a call only when the value is identical to the last one
  // sent.
  if (params.gain != applied.gain) alSourcef(source, AL_GAIN, params.gain);
  if (params.pitch != applied.pitch) alSourcef(source, AL_PITCH, params.pitch);
  if (params.loop != applied.loop) alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  applied = params;
}

void OpenALAudioBackend::StopVoice(int voice) {
  const ALuint source = sources_[static_cast<size_t>(voice)];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}

bool OpenALAudioBackend::IsVoicePlaying(int voice) const {
  // Starts as stopped, so a query that writes nothing reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenALAudioBackend::SetListenerGain(float gain) {
  alListenerf(AL_GAIN, gain);
}

}  // namespace sky
