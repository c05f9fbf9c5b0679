#pragma once

#include <string>
#include <vector>

namespace sky {

// The stock playlists (clip names) of the race and the menu.
class MusicStudio {
 public:
  std::vector<std::string> _clipsRace;
  std::vector<std::string> _clipsMain;
};

}  // namespace sky
