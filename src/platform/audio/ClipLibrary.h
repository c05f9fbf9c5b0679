#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky {

// The game's clips by name. Get() hands out a clip at once, with its length but without its
// samples: they are synthesised only when something reads them, which on a device is the first
// time the clip plays (and on the null backend never). Effects take milliseconds to render; a
// music track takes a few hundred, so whoever is about to play a track renders it ahead of need
// with PrepareAhead() (a worker thread) and waits for IsRendered(); Prepare() renders at once, on
// worker threads side by side. Clips live as long as the library (pointers stay valid).
// Rendering is seeded, so a clip is the same in every run.
class ClipLibrary {
 public:
  ClipLibrary() = default;
  ~ClipLibrary();  // waits for the renders still running (see WaitForRenders)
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

  // The clip of that name (its samples made when first read); nullptr and a log line for an
  // unknown name.
  const AudioClip* Get(const std::string& name);
  bool IsCached(const std::string& name) const;
  int CachedCount() const;
  // Clips whose samples are in memory now.
  int RenderedCount() const;

  // Renders the named clips that are not in memory, side by side, and returns when all are.
  void Prepare(const std::vector<std::string>& names);
  void PrepareAll() { Prepare(Names()); }
  // Starts rendering the named clips on a worker thread and returns at once.
  void PrepareAhead(const std::vector<std::string>& names);
  // Waits for the renders still running. Call it before leaving main: a render needs the
  // process's statics (styles, tables), which are gone once main has returned.
  void WaitForRenders();

 private:
  static AudioClip Describe(const std::string& name);

  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Worker> workers_;
};

}  // namespace sky
