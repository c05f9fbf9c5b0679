/*
 * Turns a name into a clip that is created once, kept, and filled with samples on demand. A name
 * is looked up first among the music styles and then among the effects, and that choice decides
 * whether the composer or the effect generator supplies its length and samples. One mutex guards
 * the clip map and the list of background workers, while rendering runs outside it, so a lookup
 * does not wait for a track being made. Background threads hold raw clip pointers, so they have to
 * be joined before the map goes away.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>

#include "platform/audio/MusicComposer.h"
#include "platform/audio/MusicStyle.h"
#include "platform/audio/ProceduralSound.h"
#include "platform/log/Log.h"

namespace sky {

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library;
  return library;
}

// Joins before the members are destroyed: destroying a std::thread that is still joinable ends the
// program, and its render would be using a freed clip.
ClipLibrary::~ClipLibrary() { WaitForRenders(); }

void ClipLibrary::WaitForRenders() {
  // The workers are moved out under the lock and joined without it, so other calls can go on while
  // a long render finishes.
  std::vector<Worker> running;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running.swap(workers_);
  }
  for (Worker& worker : running) worker.thread.join();
}

std::vector<std::string> ClipLibrary::EffectNames() { return ProceduralSound::Names(); }

std::vector<std::string> ClipLibrary::MusicNames() {
  std::vector<std::string> names;
  for (const MusicStyle& style : MusicStyle::All()) names.push_back(style.name);
  return names;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names = EffectNames();
  for (std::string& name : MusicNames()) names.push_back(std::move(name));
  return names;
}

bool ClipLibrary::IsKnown(const std::string& name) {
  const std::vector<std::string>& effects = ProceduralSound::Names();
  return MusicStyle::Find(name) != nullptr || std::find(effects.begin(), effects.end(), name) != effects.end();
}

AudioClip ClipLibrary::Synthesize(const std::string& name) {
  if (const MusicStyle* style = MusicStyle::Find(name)) return MusicComposer(*style).Render();
  return ProceduralSound::Make(name);
}

// A clip with its length and the recipe of its samples. The samples are taken out of a clip
// rendered on the reading thread.
AudioClip ClipLibrary::Describe(const std::string& name) {
  // The name is captured by value because the recipe outlives this call.
  auto recipe = [name] {
    AudioClip made = Synthesize(name);
    return made.TakeSamples();
  };
  // This composer is built only for its frame count, which is the same value that sizes the
  // buffers in Render(), so the announced length and the samples agree.
  if (const MusicStyle* style = MusicStyle::Find(name)) {
    return AudioClip(name, 2, MusicComposer::kSampleRate, MusicComposer(*style).LoopFrames(), recipe);
  }
  return AudioClip(name, 1, ProceduralSound::kSampleRate, ProceduralSound::FrameCount(name), recipe);
}

const AudioClip* ClipLibrary::Get(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  if (!IsKnown(name)) {
    Log::Format("audio: no clip named \"%s\"", name.c_str());
    return nullptr;
  }
  // Each clip sits on the heap behind a unique_ptr, so growth of the map does not move it and
  // pointers handed out earlier stay valid.
  auto& slot = clips_[name];
  slot = std::make_unique<AudioClip>(Describe(name));
  return slot.get();
}

bool ClipLibrary::IsCached(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clips_.count(name) != 0;
}

int ClipLibrary::CachedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(clips_.size());
}

int ClipLibrary::RenderedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count_if(clips_.begin(), clips_.end(), [](const auto& c) { return c.second->IsRendered(); }));
}

void ClipLibrary::Prepare(const std::vector<std::string>& names) {
  std::vector<std::thread> workers;
  for (const std::string& name : names) {
    // Get() returns nullptr for an unknown name, so such names are skipped before the pointer is
    // used.
    if (!IsKnown(name)) continue;
    const AudioClip* clip = Get(name);
    if (!clip->IsRendered()) workers.emplace_back([clip] { (void)clip->Samples(); });
  }
  for (std::thread& worker : workers) worker.join();
}

void ClipLibrary::PrepareAhead(const std::vector<std::string>& names) {
  std::vector<const AudioClip*> missing;
  for (const std::string& name : names) {
    if (!IsKnown(name)) continue;
    const AudioClip* clip = Get(name);
    if (!clip->IsRendered()) missing.push_back(clip);
  }
  if (missing.empty()) return;
  // Locked only now, because Get() above takes the same non-recursive mutex.
  std::lock_guard<std::mutex> lock(mutex_);
  // Finished workers are joined here, so a long session does not keep their threads.
  for (size_t i = 0; i < workers_.size();) {
    if (workers_[i].done->load()) {
      workers_[i].thread.join();
      workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // The thread and its list entry share this flag. It is set after the last clip, so once it reads
  // true the join above hardly waits.
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([missing, done] {
                        for (const AudioClip* clip : missing) (void)clip->Samples();
                        done->store(true);
                      }),
                      done});
}

}  // namespace sky
