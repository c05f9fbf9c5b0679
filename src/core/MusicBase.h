#pragma once

#include <vector>

#include "core/ListMusic.h"

namespace sky {

// The music-track catalogue.
class MusicBase {
 public:
  std::vector<ListMusic> _listMusic;
};

}  // namespace sky
