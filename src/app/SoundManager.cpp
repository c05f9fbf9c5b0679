#include "app/SoundManager.h"

#include "app/MainUI.h"
#include "core/GlobalSettings.h"
#include "core/SaveFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/log/Log.h"

namespace sky {

void SoundManager::OnCreated() {
  if (_as) _as->SetVolume(GlobalSettings::_SoundVolume);
}

void SoundManager::OnStarted() {
  OnLoadSounds();
  MainUI::Reaction_sound.Subscribe<&SoundManager::ChangeVolumeSound>(this);
  subscribed_ = true;
  index = GetRandomClip();
  if (index < 0) {
    Log::Line("SoundManager: the playlist is empty; no music plays");
    return;
  }
  StartRoutine(AudioPlayer(_clips[static_cast<size_t>(index)]), kRoutineName);
}

void SoundManager::OnDisabled() {
  if (subscribed_) MainUI::Reaction_sound.Unsubscribe<&SoundManager::ChangeVolumeSound>(this);
  subscribed_ = false;
}

void SoundManager::ChangeVolumeSound(float level) {
  if (_as) _as->SetVolume(level);
}

void SoundManager::OnLoadSounds() {
  ReloadSounds();
  if (!_musicStudio) return;
  if (_isMain) {
    AppendClips(_musicStudio->_clipsMain);
    return;
  }
  if (AudioSource* own = GetComponent<AudioSource>()) own->SetVolume(GlobalSettings::_SoundVolume);
  AppendClips(_musicStudio->_clipsRace);
}

void SoundManager::ReloadSounds() {
  size_t first = _LSSS.size();
  SaveFiles::LoadStatus status = SaveFiles::LoadReceivedMusic(_LSSS);
  if (status == SaveFiles::LoadStatus::Missing) return;
  // A failed read keeps the records copied before the failure (already logged).
  std::vector<std::string> names;
  for (size_t r = first; r < _LSSS.size(); ++r) {
    const setSndStats& record = _LSSS[r];
    const ListMusic* found = nullptr;
    int matches = 0;
    if (_MusicBase) {
      for (const ListMusic& track : _MusicBase->_listMusic) {
        if (track._ID != record.id || !track._isRecieved) continue;
        found = &track;
        ++matches;
      }
    }
    if (matches != 1) {
      Log::Format("SoundManager: received track %d matches %d received catalogue tracks instead of one", record.id,
                  matches);
      break;
    }
    names.push_back(found->_audioClip);
  }
  AppendClips(names);
}

int SoundManager::GetRandomClip() {
  const int count = static_cast<int>(_clips.size());
  if (count == 0) return -1;
  if (count == 1) return 0;  // nothing else to pick: the one track again
  int pick = index;
  while (pick == index) pick = engine().random().Range(0, count);
  return pick;
}

Routine SoundManager::AudioPlayer(const AudioClip* clip) {
  // On a device the track is rendered off the main thread during the gap (and waited for if that
  // takes longer); the null backend only times it, so nothing is rendered there.
  // A track the device already holds is not made again.
  const bool needed = AudioSystem::Shared().Kind() != AudioBackendKind::Null && !AudioSystem::Shared().HasUploaded(*clip);
  if (needed) ClipLibrary::Shared().PrepareAhead({clip->Name()});
  co_await WaitSeconds{kTrackGap};
  if (needed && !clip->IsRendered()) co_await WaitUntil{[clip] { return clip->IsRendered(); }};
  if (_as) {
    _as->SetClip(clip->Name());
    _as->Play();
  }
  co_await WaitSeconds{clip->Length()};
  PlayNext();
}

void SoundManager::AppendClips(const std::vector<std::string>& names) {
  // Only the clips' lengths are known here; a track is rendered when it is about to play.
  for (const std::string& name : names) {
    if (const AudioClip* clip = ClipLibrary::Shared().Get(name)) _clips.push_back(clip);
  }
}

void SoundManager::PlayNext() {
  index = GetRandomClip();
  if (index >= 0) StartRoutine(AudioPlayer(_clips[static_cast<size_t>(index)]), kRoutineName);
}

}  // namespace sky
