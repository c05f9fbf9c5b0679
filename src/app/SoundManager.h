#pragma once

#include <string>
#include <vector>

#include "core/MusicBase.h"
#include "core/MusicStudio.h"
#include "core/setSndStats.h"
#include "platform/engine/Engine.h"

namespace sky {

class AudioClip;
class AudioSource;

// The scene's background music: an endless shuffled playlist of the event tracks restored from
// the received-music file, then the scene's stock list (menu or race). A second of silence
// separates tracks, and the same track never plays twice in a row while there are two or more.
class SoundManager : public Component {
 public:
  static constexpr float kTrackGap = 1.0f;  // seconds of silence before each track
  static constexpr const char* kRoutineName = "AudioPlayer";

  AudioSource* _as = nullptr;               // the music output (authored)
  std::vector<const AudioClip*> _clips;     // the playlist, clips looked up once when it is built
  MusicStudio* _musicStudio = nullptr;      // the stock lists (authored)
  MusicBase* _MusicBase = nullptr;          // the event tracks (authored)
  bool _isMain = false;                     // true: menu list; false: race list
  int index = 0;                            // position of the track last chosen
  int _playIndex = 0;                       // not used
  int next = 0;                             // not used
  std::string path = "/gamesettings/";      // the received-music file is under this folder ("bs/opt.cvg")
  std::vector<setSndStats> _LSSS;           // the received-track records read from that file

  void OnCreated() override;
  void OnStarted() override;
  void OnDisabled() override;

  // The music volume, at once on the playing track.
  void ChangeVolumeSound(float level);
  // Builds the playlist: the restored event tracks, then the scene's stock list.
  void OnLoadSounds();
  // Appends the event tracks named in the received-music file.
  void ReloadSounds();
  // A playlist position other than `index`; with one clip that clip again, with none -1.
  int GetRandomClip();
  // Waits the gap, plays the clip, waits its length, then starts the next track.
  Routine AudioPlayer(const AudioClip* clip);

 private:
  void AppendClips(const std::vector<std::string>& names);
  void PlayNext();
  bool subscribed_ = false;
};

}  // namespace sky
