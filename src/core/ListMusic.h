#pragma once

#include <string>

namespace sky {

// A music track that an event gives. `_audioClip` is a clip name, `_Icon` a picture name.
class ListMusic {
 public:
  enum class Studio { main = 0, race = 1 };

  int _EventID = 0;
  int _ID = 0;
  bool _isActive = false;
  bool _isRecieved = false;
  std::string _audioClip;
  std::string _Icon;
  Studio _studio = Studio::main;
};

}  // namespace sky
