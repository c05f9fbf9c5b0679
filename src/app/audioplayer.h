#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace sky {

class AudioClip;
class AudioSource;

// Keeps a source busy with random clips: whenever it falls silent, a uniformly random clip of
// `clips` (repeats allowed) plays. With no clips it stays silent.
class audioplayer : public Component {
 public:
  AudioSource* audio_source = nullptr;
  std::vector<const AudioClip*> clips;  // authored

  void OnStarted() override;
  void OnFrame() override;

  // A random clip of `clips`, or null when there is none.
  const AudioClip* GetRandomClip();
};

}  // namespace sky
