#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky {

// The game's clips by name, synthesised the first time they are asked for and then kept for the
// life of the library (pointers stay valid). Effects take milliseconds; a music track takes a few
// hundred milliseconds, so a scene that wants its music without a hitch calls Prepare() with its
// track names while it loads: that renders the missing clips on worker threads, one per clip, and
// returns when all are ready. Rendering is seeded, so a clip is the same in every run.
class ClipLibrary {
 public:
  ClipLibrary() = default;
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // The library the game uses.
  static ClipLibrary& Shared();

  // Every clip the library can make: the effects, then the music tracks.
  static std::vector<std::string> Names();
  static std::vector<std::string> EffectNames();
  static std::vector<std::string> MusicNames();
  static bool IsKnown(const std::string& name);
  // Renders a clip without caching it (an empty clip for an unknown name).
  static AudioClip Synthesize(const std::string& name);

  // The clip of that name, made now if it is not cached; nullptr (and a log line) for an unknown name.
  const AudioClip* Get(const std::string& name);
  bool IsCached(const std::string& name) const;
  int CachedCount() const;

  void Prepare(const std::vector<std::string>& names);
  void PrepareAll() { Prepare(Names()); }

 private:
  const AudioClip* Store(const std::string& name, AudioClip clip);

  mutable std::mutex mutex_;  // Prepare's workers store their clips concurrently
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace sky
