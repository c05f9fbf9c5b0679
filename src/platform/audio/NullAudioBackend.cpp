/*
 * Simulates playback as arithmetic: an upload keeps only the clip's length, and Advance moves each
 * playing voice's position against that length. Buffer ids index bufferLengths_ shifted by one and
 * are not reused, because the list only grows. Voice numbers are direct indices, so callers must
 * keep them below VoiceCount().
 */
#include "platform/audio/NullAudioBackend.h"

#include <cstddef>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace sky {

NullAudioBackend::NullAudioBackend(int voiceCount) : voices_(static_cast<size_t>(voiceCount)) {
  bufferLengths_.reserve(64);
}

std::uint32_t NullAudioBackend::UploadClip(const AudioClip& clip) {
  ++uploads_;
  bufferLengths_.push_back(clip.Length());
  return static_cast<std::uint32_t>(bufferLengths_.size());  // ids start at 1; 0 is "no buffer"
}

void NullAudioBackend::ReleaseClip(std::uint32_t buffer) {
  if (buffer == 0 || buffer > bufferLengths_.size()) return;
  // The slot stays, so other ids keep their meaning. A voice still playing this buffer is then
  // past its length of -1 and ends at its next step, even if it loops.
  bufferLengths_[buffer - 1] = -1.0f;
}

int NullAudioBackend::LiveBufferCount() const {
  int live = 0;
  for (float length : bufferLengths_) live += length >= 0.0f ? 1 : 0;
  return live;
}

void NullAudioBackend::StartVoice(int voice, std::uint32_t buffer, const VoiceParams& params, float offsetSeconds) {
  assert(buffer != 0 && buffer <= bufferLengths_.size() && "a voice plays an uploaded buffer");
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = true;
  v.buffer = buffer;
  v.params = params;
  v.position = offsetSeconds;
}

void NullAudioBackend::UpdateVoice(int voice, const VoiceParams& params) {
  voices_[static_cast<size_t>(voice)].params = params;
}

void NullAudioBackend::StopVoice(int voice) {
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = false;
  v.buffer = 0;
  v.position = 0.0f;
}

bool NullAudioBackend::IsVoicePlaying(int voice) const {
  return voices_[static_cast<size_t>(voice)].playing;
}

void NullAudioBackend::Advance(float dt) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  for (Voice& voice : voices_) AdvanceVoice(voice, dt);
}

void NullAudioBackend::AdvanceVoice(Voice& voice, float dt) const {
  if (!voice.playing) return;
  const float length = bufferLengths_[voice.buffer - 1];
  voice.position += dt * voice.params.pitch;
  if (voice.position < length) return;
  // Position 2.5 s in a 1.0 s loop wraps to 0.5 s. The length test keeps zero and released lengths
  // out of fmod.
  if (voice.params.loop && length > 0.0f) {
    voice.position = std::fmod(voice.position, length);
  } else {
    voice.playing = false;
    voice.position = 0.0f;
  }
}

}  // namespace sky
