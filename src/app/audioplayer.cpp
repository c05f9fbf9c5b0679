/*
 * Polls the source every frame and starts another random clip once it is idle.
 */
#include "app/audioplayer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace sky {

void audioplayer::OnStarted() {
  audio_source = GetComponent<AudioSource>();
  // A looping source would keep playing, and OnFrame would not reach its next pick.
  if (audio_source) audio_source->SetLoop(false);
}

void audioplayer::OnFrame() {
  if (!audio_source || audio_source->isPlaying()) return;
  const AudioClip* clip = GetRandomClip();
  if (!clip) return;
  audio_source->SetClip(clip->Name());
  audio_source->Play();
}

const AudioClip* audioplayer::GetRandomClip() {
  if (clips.empty()) return nullptr;
  // Range must exclude its upper bound: three clips need 0 to 2.
  return clips[static_cast<size_t>(engine().random().Range(0, static_cast<int>(clips.size())))];
}

}  // namespace sky
