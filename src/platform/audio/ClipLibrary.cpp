#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <thread>

#include "platform/audio/MusicComposer.h"
#include "platform/audio/MusicStyle.h"
#include "platform/audio/ProceduralSound.h"
#include "platform/engine/Log.h"

namespace sky {

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library;
  return library;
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

const AudioClip* ClipLibrary::Get(const std::string& name) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
  }
  if (!IsKnown(name)) {
    Log::Format("audio: no clip named \"%s\"", name.c_str());
    return nullptr;
  }
  return Store(name, Synthesize(name));
}

bool ClipLibrary::IsCached(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clips_.count(name) != 0;
}

int ClipLibrary::CachedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(clips_.size());
}

void ClipLibrary::Prepare(const std::vector<std::string>& names) {
  std::vector<std::thread> workers;
  for (const std::string& name : names) {
    if (!IsKnown(name) || IsCached(name)) continue;
    workers.emplace_back([this, name] { Store(name, Synthesize(name)); });
  }
  for (std::thread& worker : workers) worker.join();
}

const AudioClip* ClipLibrary::Store(const std::string& name, AudioClip clip) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto [it, inserted] = clips_.try_emplace(name, nullptr);
  if (inserted) it->second = std::make_unique<AudioClip>(std::move(clip));
  return it->second.get();  // a clip stored first stays; its pointer may already be in use
}

}  // namespace sky
