#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace sky {

// Writes a clip as a 16-bit PCM WAV file (for tools and for listening to clips while working on
// them; the game itself never writes sound files).
class WavWriter {
 public:
  static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace sky
